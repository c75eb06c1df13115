#pragma once
// The match's cinematics under the HUD: round intros, result screen, ejection and kill scenes.
// No art exists: stand-in bodies and flat colours fill the filmed stages.
#include "platform/engine/Transform.h"

namespace HUDCinematicTemplates {
void Build(engine::Transform& hud);
}  // namespace HUDCinematicTemplates
