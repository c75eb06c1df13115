#pragma once
// The player's rod, the fish at its line and its stored fishing data.
#include <cstdint>
#include <map>

#include "core/data/DataFishingType.h"
#include "match/payloads/LocalPlayerFishingCollectionItem.h"
#include "match/payloads/LocalPlayerFishingInventory.h"
#include "platform/engine/Vector3.h"

struct GamePlayerFishing {
    static constexpr uint8_t DEFAULT_ROD_ID = 1;
    static constexpr uint8_t DEFAULT_BACKPACK_ID = 37;
    // The default rod and backpack, one of each.
    static LocalPlayerFishingInventory DefaultFishingInventory();
    static std::map<DataFishingType, uint8_t> DefaultFishingEquipped();
    // max(1, floor((experience * 0.65) ^ 0.35)) in single precision.
    static int32_t FishingLevelFor(int32_t experience);

    bool isFishing = false;
    uint8_t baitedFishId = 0;
    float baitedFishWeight = 0;
    uint64_t baitedFishExpiresAt = 0;
    uint8_t hookedFishId = 0;
    float hookedFishWeight = 0;
    uint64_t hookedFishExpiresAt = 0;
    engine::Vector3 fishingRodPosition;
    uint64_t fishingRodCastedAt = 0;
    bool isLoadingFishingData = false;
    int32_t fishingExperience = 0;
    int32_t fishingLevel = 1;
    int32_t fishingCredits = 0;
    LocalPlayerFishingInventory fishingInventory = DefaultFishingInventory();
    std::map<DataFishingType, uint8_t> fishingEquipped = DefaultFishingEquipped();
    std::map<uint8_t, LocalPlayerFishingCollectionItem> fishingCollection;

    void ClearBaitedFish();
    void ClearHookedFish();
    // Back to a new player's values, but level 0 until the next fishing data.
    void ClearForLobby();
};
