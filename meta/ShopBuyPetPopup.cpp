#include "meta/ShopBuyPetPopup.h"

#include "core/data/DataService.h"

bool ShopBuyPetPopup::FillPreview() {
    DataService* data = DataService::Instance();
    dataPet = data && shopItem ? data->GetPetBySku(shopItem->sku) : nullptr;
    return dataPet != nullptr;
}
