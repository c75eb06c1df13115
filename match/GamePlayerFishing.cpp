/*
 * Builds the default fishing values, turns experience into a level and resets fish data.
 */
#include "match/GamePlayerFishing.h"

#include <algorithm>
#include <cmath>

LocalPlayerFishingInventory GamePlayerFishing::DefaultFishingInventory() {
    return LocalPlayerFishingInventory({{DEFAULT_ROD_ID, 1, 0.0f}, {DEFAULT_BACKPACK_ID, 1, 0.0f}});
}

std::map<DataFishingType, uint8_t> GamePlayerFishing::DefaultFishingEquipped() {
    return {{DataFishingType::Rod, DEFAULT_ROD_ID}, {DataFishingType::Backpack, DEFAULT_BACKPACK_ID}};
}

int32_t GamePlayerFishing::FishingLevelFor(int32_t experience) {
    float base = static_cast<float>(experience) * 0.65f;
    // Experience 1000 gives 650 ^ 0.35, about 9.65, so level 9; zero or negative experience skips
    // pow and ends at level 1.
    float level = base > 0 ? std::floor(std::pow(base, 0.35f)) : 0.0f;
    return static_cast<int32_t>(std::max(1.0f, level));
}

void GamePlayerFishing::ClearBaitedFish() {
    baitedFishId = 0;
    baitedFishWeight = 0;
    baitedFishExpiresAt = 0;
}

void GamePlayerFishing::ClearHookedFish() {
    hookedFishId = 0;
    hookedFishWeight = 0;
    hookedFishExpiresAt = 0;
}

void GamePlayerFishing::ClearForLobby() {
    *this = {};
    // Must follow the reset, which puts the level back to its default of 1.
    fishingLevel = 0;
}
