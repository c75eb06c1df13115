#pragma once
// The rewards popup's panel for a won emote.
#include <memory>

#include "core/data/DataEmoteDance.h"
#include "meta/HUDReward.h"
#include "online/records/ApiShopItem.h"

class HUDEmoteReward : public HUDReward {
public:
    // Takes the game-data emote of the item's sku (none when the data has no such emote).
    void SetShopItem(const ApiShopItem& item);
    // Puts the emote into the last of the stored emote slots; false without stored slots.
    bool TryEquipReward() override;

    std::shared_ptr<const DataEmoteDance> dataEmote;
};
