#pragma once
// The lobby's settings summary, the leader's settings editor and its opening button, and the
// list of the other players.
#include "platform/engine/Transform.h"

#include "platform/engine/Engine.h"

namespace HUDLobbyTemplates {
void Build(engine::Transform& hud);
// The player list's row.
void Register(engine::Engine& e);
}  // namespace HUDLobbyTemplates
