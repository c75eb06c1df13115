#pragma once
// Asks the player to confirm buying one cosmetic, shown with its preview.
#include <memory>

#include "core/data/DataCosmetic.h"
#include "meta/ShopBuyItemPopup.h"

class ShopBuyCosmeticPopup : public ShopBuyItemPopup {
public:
    std::shared_ptr<const DataCosmetic> dataCosmetic;

protected:
    bool FillPreview() override;
    std::string PreviewTypeFor(const ApiShopItem&) const override { return "Outfit"; }
};
