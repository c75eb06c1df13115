#pragma once
// What the player has caught of one fish kind.
#include <cstdint>

struct LocalPlayerFishingCollectionItem {
    uint8_t fishId = 0;
    int32_t quantity = 0;
    float highestWeight = 0.0f;  // lb; 0 or less means none yet

    bool operator==(const LocalPlayerFishingCollectionItem&) const = default;
};
