#include "meta/ShopBuyCosmeticPopup.h"

#include "core/data/DataService.h"

bool ShopBuyCosmeticPopup::FillPreview() {
    DataService* data = DataService::Instance();
    dataCosmetic = data && shopItem ? data->GetCosmeticBySku(shopItem->sku) : nullptr;
    return dataCosmetic != nullptr;
}
