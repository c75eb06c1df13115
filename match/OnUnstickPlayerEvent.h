#pragma once
// Another player's sticky-bugs interactable was held long enough to free them.
#include <cstdint>

#include "core/GameEvent.h"

struct OnUnstickPlayerEvent : GameEvent {
    uint8_t playerId = 0;
};
