#pragma once
#include "core/GameEvent.h"
#include "online/ApiError.h"

// A catalogue fetch failed three times; the catalogue held before stays.
struct ShopDataFailedEvent : GameEvent {
    ApiError err;
};
