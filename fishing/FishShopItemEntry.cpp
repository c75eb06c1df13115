/*
 * Draws a shop card from its item, but only on frames when a flag is set. OnUpdate handles Disable
 * first, then Reset, then calls Render, which derived cards extend, and finally clears the flags.
 * The order matters: DisableEntry drops the item, so the Render after it finds none and returns
 * before touching any part.
 */
#include "fishing/FishShopItemEntry.h"

#include "core/CompositeFormat.h"
#include "core/ImageExtensions.h"
#include "fishing/FishingItemDisplay.h"
#include "platform/render/Sprite.h"

void FishShopItemEntry::OnInit() {
    UIComponentOf::OnInit();
    engine::Transform& t = GetTransform();
    itemImage = fishingdisplay::Part<ui::Image>(t, "ItemImage");
    rarityImage = fishingdisplay::Part<ui::Image>(t, "RarityImage");
    itemNameText = fishingdisplay::Part<ui::Text>(t, "ItemNameLabel");
    entryDeactivated = fishingdisplay::NamedObject(t, "EntryDeactivated");
}

void FishShopItemEntry::OnUpdate() {
    if (!IsDirty()) return;
    if (IsDirty(FishShopItemEntryFlags::Disable)) DisableEntry();
    if (IsDirty(FishShopItemEntryFlags::Reset)) ResetEntry();
    Render();
    MarkClean();
}

void FishShopItemEntry::DisableEntry() {
    Hide(true);
    fishingItem = nullptr;
}

void FishShopItemEntry::Render() {
    const DataFishingItem* item = fishingItem.get();
    if (!item) {
        MarkDirty(FishShopItemEntryFlags::Disable);
        return;
    }
    // A card that can't be used is still drawn in full, with its overlay on and at 0.6 opacity.
    fishingdisplay::SetActive(entryDeactivated, !isInteractable);
    SetAlpha(isInteractable ? 1.0f : 0.6f);
    const engine::Color color = fishingdisplay::RarityColor(item->rarity);
    if (auto* name = itemNameText.Get()) {
        fishingdisplay::ShadowFont(name);
        name->SetText(fishingdisplay::ItemNameWithLimit(*item, FISH_LIMIT_FORMAT));
        name->color = color;
    }
    fishingdisplay::ShowItemPicture(itemImage.Get(), *item);
    if (auto* rarity = rarityImage.Get()) {
        rarity->color = color;
        // Must follow the colour assignment, which overwrites the alpha too.
        ImageExtensions::SetAlpha(*rarity, 0.8f);
    }
}
