/*
 * Draws a pack card in the slot's pack layout. Render reads the record for sku afresh into
 * dataPack, and the card's own look takes its price colour from isFree.
 */
#include "meta/ShopSectionPackEntry.h"

#include "core/localization/LocalizationService.h"
#include "core/CompositeFormat.h"
#include "core/data/DataService.h"

void ShopSectionPackEntry::OnInit() {
    ShopSectionEntry::OnInit();
    if (UIComponent* pack = packContainer.Get()) FindNameAndImage(&pack->GetTransform(), "EntryName");
}

void ShopSectionPackEntry::Render() {
    ShopSectionEntry::Render();
    DataService* data = DataService::Instance();
    dataPack = data ? data->GetPackBySku(sku) : nullptr;
    // Without a service or a record dataPack is null, and the container, picture and name stay as
    // they were.
    if (!dataPack) return;
    ActivateContainer(packContainer.Get());
    SetSprite(entryImage.Get(), StringFormat(PACK_ICON_FORMAT, dataPack->internalName));
    if (ui::Text* name = entryNameText.Get()) name->SetText(TranslateDataName(dataPack->name));
}

void ShopSectionPackEntry::RenderWithoutVisualOverrides() {
    SetBackgrounds("Textures/Shop/SlotsBackgrounds/bg_slot_epic",
                   std::string("Textures/Shop/PricesBackgrounds/bg_price_") + (isFree ? "yellow" : "blue"),
                   "Textures/Shop/BackgroundTextures/card_texture");
}
