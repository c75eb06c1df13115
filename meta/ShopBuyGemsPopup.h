#pragma once
// Asks the player to confirm buying a gem pack for real money.
#include "meta/ShopBuyCurrencyPopup.h"

class ShopBuyGemsPopup : public ShopBuyCurrencyPopup {
protected:
    const char* AmountFormat() const override { return "<sprite=\"IconCredit\" index=0>{0}"; }
    int32_t Amount() const override;
    const char* PictureFormat() const override { return "Textures/Shop/Credits/{0}"; }
};
