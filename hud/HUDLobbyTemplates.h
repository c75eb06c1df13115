#pragma once
// The lobby's settings summary, the leader's settings editor and its opening button.
#include "platform/engine/Transform.h"

namespace HUDLobbyTemplates {
void Build(engine::Transform& hud);
}
