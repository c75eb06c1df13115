#pragma once
// One stack of the fishing inventory.
#include <cstdint>

struct LocalPlayerFishingInventoryItem {
    uint8_t itemId = 0;
    int32_t quantity = 0;
    float weight = 0.0f;  // lb of every fish in the stack; 0 for rods and baskets

    bool operator==(const LocalPlayerFishingInventoryItem&) const = default;
};
