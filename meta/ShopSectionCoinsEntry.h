#pragma once
// The card of an amount of coins.
#include "meta/ShopSectionCurrencyEntry.h"

class ShopSectionCoinsEntry : public ShopSectionCurrencyEntry {
public:
    static constexpr const char* PACK_ICON_FORMAT = "Textures/Shop/Coins/{0}";

protected:
    const Style& GetStyle() const override;
};
