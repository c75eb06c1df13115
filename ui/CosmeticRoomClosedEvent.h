#pragma once
// Raised when the cosmetics room is hidden.
#include "core/GameEvent.h"

struct CosmeticRoomClosedEvent : GameEvent {};
