#pragma once
// Asks the player to confirm a coin deal.
#include "meta/ShopBuyCurrencyPopup.h"

class ShopBuyGoldPopup : public ShopBuyCurrencyPopup {
protected:
    const char* AmountFormat() const override { return "<sprite=\"IconCoin\" index=0>{0}"; }
    int32_t Amount() const override;
    const char* PictureFormat() const override { return "Textures/Shop/Coins/{0}"; }
};
