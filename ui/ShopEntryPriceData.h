#pragma once
// A shop price: what is paid, the old price shown beside it (above 0 only) and the currency.
#include <cstdint>

enum class CurrencyType : int32_t { Dollar = 0, Gold = 1, Gem = 2, None = 3 };

struct ShopEntryPriceData {
    float price = 0;
    float discountPrice = -1;
    CurrencyType currencyType = CurrencyType::None;

    ShopEntryPriceData() = default;
    ShopEntryPriceData(float price, float discountPrice, CurrencyType currencyType)
        : price(price), discountPrice(discountPrice), currencyType(currencyType) {}
};
