#include "meta/ShopSectionPackEntry.h"

#include "core/CompositeFormat.h"
#include "core/data/DataService.h"
#include "meta/MetaLayout.h"

void ShopSectionPackEntry::Render() {
    RenderBase();
    DataService* data = DataService::Instance();
    dataPack = data ? data->GetPackBySku(sku) : nullptr;
    if (!dataPack) return;
    if (engine::GameObject* pack = metalayout::FindObject(GetTransform(), "PackContainer")) pack->SetActive(true);
    SetSprite(entryImage.Get(), StringFormat(PACK_ICON_FORMAT, dataPack->internalName));
    if (ui::Text* name = entryNameText.Get()) name->SetText(dataPack->name);
}

void ShopSectionPackEntry::RenderWithoutVisualOverrides() {
    SetSprite(entryPriceBackground.Get(), std::string("Textures/Shop/PricesBackgrounds/bg_price_") + (isFree ? "yellow" : "blue"));
    SetSprite(entryBackground.Get(), "Textures/Shop/SlotsBackgrounds/bg_slot_epic");
}
