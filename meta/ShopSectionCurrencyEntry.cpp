/*
 * Draws a currency pack by looking up its sku and applying the Style of the derived class.
 */
#include "meta/ShopSectionCurrencyEntry.h"

#include "core/CompositeFormat.h"
#include "core/data/DataService.h"

void ShopSectionCurrencyEntry::OnInit() {
    // The base call must come first because it finds currencyContainer.
    ShopSectionEntry::OnInit();
    if (UIComponent* currency = currencyContainer.Get()) FindNameAndImage(&currency->GetTransform(), "EntryQuantity");
}

void ShopSectionCurrencyEntry::Render() {
    ShopSectionEntry::Render();
    DataService* data = DataService::Instance();
    dataPack = data ? data->GetPackBySku(sku) : nullptr;
    // Without a pack the currency container is not activated here, and picture and amount keep
    // their state.
    if (!dataPack) return;
    const Style& style = GetStyle();
    ActivateContainer(currencyContainer.Get());
    SetSprite(entryImage.Get(), StringFormat(style.picture, dataPack->internalName));
    if (ui::Text* amount = entryNameText.Get()) amount->SetText(StringFormat(style.amount, quantity));
}

void ShopSectionCurrencyEntry::RenderWithoutVisualOverrides() {
    const Style& style = GetStyle();
    SetBackgrounds(style.background, style.priceBackground, "Textures/Shop/BackgroundTextures/currency_card_texture");
    // Tints the texture; the colour's alpha sets its strength.
    if (ui::Image* texture = entryBackgroundTexture.Get()) texture->color = style.texture;
}
