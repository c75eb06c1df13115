/*
 * Finds the emote record by the shop item's SKU and passes it with the rarity to the preview,
 * returning false without a record.
 */
#include "meta/ShopBuyEmotePopup.h"

#include "characters/FakeCharacterPreview.h"
#include "core/data/DataService.h"

bool ShopBuyEmotePopup::FillPreview() {
    DataService* data = DataService::Instance();
    dataEmote = data && shopItem ? data->GetEmoteDanceBySku(shopItem->sku) : nullptr;
    if (!dataEmote) return false;
    if (auto* p = dynamic_cast<EmotePreview*>(rewardPreview.Get())) p->SetEmoteData(dataEmote, shopItem->rarity);
    return true;
}
