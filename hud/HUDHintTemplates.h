#pragma once
// The tutorials of the lobby and of play, per role and mode, as hint bubbles over the HUD.
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace HUDHintTemplates {
void Build(engine::Transform& hud);
// The highlight ring the steps instantiate.
void Register(engine::Engine& e);
}  // namespace HUDHintTemplates
