#pragma once
// The card of an amount of gems.
#include "meta/ShopSectionCurrencyEntry.h"

class ShopSectionCreditsEntry : public ShopSectionCurrencyEntry {
public:
    static constexpr const char* PACK_ICON_FORMAT = "Textures/Shop/Credits/{0}";

protected:
    const Style& GetStyle() const override;
};
