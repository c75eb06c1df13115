#pragma once
// Raised when the cosmetics room is shown.
#include "core/GameEvent.h"

struct CosmeticRoomOpenedEvent : GameEvent {};
