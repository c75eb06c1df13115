/*
 * Finds the pet record by the shop item's SKU and passes it with the rarity to the preview; false
 * without one.
 */
#include "meta/ShopBuyPetPopup.h"

#include "characters/PetPreview.h"
#include "core/data/DataService.h"

bool ShopBuyPetPopup::FillPreview() {
    DataService* data = DataService::Instance();
    dataPet = data && shopItem ? data->GetPetBySku(shopItem->sku) : nullptr;
    if (!dataPet) return false;
    if (auto* p = dynamic_cast<PetPreview*>(rewardPreview.Get())) p->SetPetData(dataPet, shopItem->rarity);
    return true;
}
