#pragma once
// The rewards popup's panel for a won pet.
#include <memory>
#include <string>

#include "core/data/DataPet.h"
#include "meta/HUDItemReward.h"
#include "online/records/ApiShopItem.h"

class HUDPetReward : public HUDItemReward {
public:
    // Makes the pet the local player's pet.
    bool TryEquipReward() override;

    std::shared_ptr<const DataPet> dataPet;

protected:
    bool LookUp(const ApiShopItem& item) override;
    std::string DisplayName() const override;
    bool Holds(ItemPreviewBase& preview) const override;
    void FillPreview(ItemPreviewBase& preview) override;
};
