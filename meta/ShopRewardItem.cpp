/*
 * Finds the card's labels and images by name and redraws them when the card is dirty. The setters
 * only store values, so a caller must mark the card dirty afterwards, and OnUpdate then renders
 * once and marks it clean.
 */
#include "meta/ShopRewardItem.h"

#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "meta/ShopPicture.h"

void ShopRewardItem::OnInit() {
    UIComponentOf<ShopItemRewardFlags>::OnInit();
    // Starts clean, so nothing is drawn until a caller has supplied data and marked it.
    MarkClean();
    itemNameText = layout::FindText(GetTransform(), "ItemLabel");
    itemRarityText = layout::FindText(GetTransform(), "RarityLabel");
    entryImage = layout::FindImage(GetTransform(), "EntryImage");
    itemRarityImage = layout::FindImage(GetTransform(), "ColorTag");
}

void ShopRewardItem::OnUpdate() {
    UIComponentOf<ShopItemRewardFlags>::OnUpdate();
    if (!IsDirty()) return;
    Render();
    MarkClean();
}

void ShopRewardItem::Render() {
    // Show leaves the old sprite on failure, so it is cleared here to keep a previous item's
    // picture from staying.
    if (ui::Image* image = entryImage.Get())
        if (entrySprite.empty() || !shoppicture::Show(image, entrySprite)) image->sprite = nullptr;
    // Game-data names are translation keys: the card shows the name in the player's language.
    if (itemNameText) itemNameText->SetText(TranslateDataName(itemName));
    if (itemRarityText) itemRarityText->SetText(itemRarity);
    if (!itemRarityImage) return;
    const std::pair<const char*, engine::Color*> colours[] = {
        {RARITY_COMMON, &commonColor}, {RARITY_UNCOMMON, &uncommonColor},   {RARITY_RARE, &rareColor},
        {RARITY_EPIC, &epicColor},     {RARITY_LEGENDARY, &legendaryColor},
    };
    // A rarity that matches no name leaves the tag's colour as it was.
    for (const auto& [name, colour] : colours)
        if (itemRarity == name) itemRarityImage->color = *colour;
}
