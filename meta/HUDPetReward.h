#pragma once
// The rewards popup's panel for a won pet.
#include <memory>

#include "core/data/DataPet.h"
#include "meta/HUDReward.h"
#include "online/records/ApiShopItem.h"

class HUDPetReward : public HUDReward {
public:
    // Takes the game-data pet of the item's sku (none when the data has no such pet).
    void SetShopItem(const ApiShopItem& item);
    // Makes the pet the local player's pet.
    bool TryEquipReward() override;

    std::shared_ptr<const DataPet> dataPet;
};
