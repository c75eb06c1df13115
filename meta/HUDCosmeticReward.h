#pragma once
// The rewards popup's panel for a won cosmetic.
#include <memory>

#include "core/data/DataCosmetic.h"
#include "meta/HUDReward.h"
#include "online/records/ApiShopItem.h"

class HUDCosmeticReward : public HUDReward {
public:
    // Takes the game-data cosmetic of the item's sku (none when the data has no such cosmetic).
    void SetShopItem(const ApiShopItem& item);
    // Puts the cosmetic on the local player, with the stored body type.
    bool TryEquipReward() override;

    std::shared_ptr<const DataCosmetic> dataCosmetic;
};
