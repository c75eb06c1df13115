/*
 * Finds the cosmetic record by the shop item's SKU and passes it to the outfit preview, returning
 * false when there is no record.
 */
#include "meta/ShopBuyCosmeticPopup.h"

#include "characters/FakeCharacterPreview.h"
#include "core/data/DataService.h"

bool ShopBuyCosmeticPopup::FillPreview() {
    DataService* data = DataService::Instance();
    dataCosmetic = data && shopItem ? data->GetCosmeticBySku(shopItem->sku) : nullptr;
    if (!dataCosmetic) return false;
    if (auto* p = dynamic_cast<OutfitPreview*>(rewardPreview.Get())) p->SetOutfitData({dataCosmetic});
    return true;
}
