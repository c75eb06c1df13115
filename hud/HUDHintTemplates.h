#pragma once
// The tutorials of the lobby and of play, per role and mode, as hint bubbles over the HUD.
#include "platform/engine/Transform.h"

namespace HUDHintTemplates {
void Build(engine::Transform& hud);
}
