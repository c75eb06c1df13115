#pragma once
// The rewards popup's panel for a won cosmetic.
#include <memory>
#include <string>

#include "core/data/DataCosmetic.h"
#include "meta/HUDItemReward.h"
#include "online/records/ApiShopItem.h"

class HUDCosmeticReward : public HUDItemReward {
public:
    // Puts the cosmetic on the local player, with the stored body type.
    bool TryEquipReward() override;

    std::shared_ptr<const DataCosmetic> dataCosmetic;

protected:
    bool LookUp(const ApiShopItem& item) override;
    std::string DisplayName() const override;
    bool Holds(ItemPreviewBase& preview) const override;
    void FillPreview(ItemPreviewBase& preview) override;
};
