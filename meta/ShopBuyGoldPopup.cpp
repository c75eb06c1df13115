/*
 * Takes the amount from the first reward of the deal with this SKU, or 0.
 */
#include "meta/ShopBuyGoldPopup.h"

#include "online/ShopService.h"

int32_t ShopBuyGoldPopup::Amount() const {
    ShopService* shop = ShopService::Instance();
    auto deal = shop ? shop->GetDealBySku(itemSku) : nullptr;
    return deal && !deal->rewards.empty() ? deal->rewards.front().quantity : 0;
}
