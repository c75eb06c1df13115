#include "meta/ShopBuyEmotePopup.h"

#include "core/data/DataService.h"

bool ShopBuyEmotePopup::FillPreview() {
    DataService* data = DataService::Instance();
    dataEmote = data && shopItem ? data->GetEmoteDanceBySku(shopItem->sku) : nullptr;
    return dataEmote != nullptr;
}
