#pragma once

#include <string>

#include "core/GameEvent.h"

// No game data could be loaded (the backend failed and the packaged copy is unreadable).
struct GameDataFailedEvent : GameEvent {
    std::string err;
};
