/*
 * Takes the amount from the first reward of the offer with this SKU, or 0.
 */
#include "meta/ShopBuyGemsPopup.h"

#include "online/ShopService.h"

int32_t ShopBuyGemsPopup::Amount() const {
    ShopService* shop = ShopService::Instance();
    auto iap = shop ? shop->GetIapBySku(itemSku) : nullptr;
    return iap && !iap->rewards.empty() ? iap->rewards.front().quantity : 0;
}
