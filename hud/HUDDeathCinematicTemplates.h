#pragma once
// The death cinematics (kill scene, abduction, monster catch) on their filmed stages, the two
// meeting stings, and the pooled props, effects and map animations they and the ejection take.
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace HUDDeathCinematicTemplates {
void Build(engine::Transform& hud);
void Register(engine::Engine& e);
}  // namespace HUDDeathCinematicTemplates
