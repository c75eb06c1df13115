/*
 * Shows one fish kind from the data and best weight that SetPopup stores. OnOpen renders them and
 * OnClose lets go of the fish, so each opening needs its own SetPopup call first.
 */
#include "fishing/FishingWikiItemPopup.h"

#include "core/ImageExtensions.h"
#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "fishing/FishingItemDisplay.h"
#include "platform/render/Sprite.h"

std::string FishingWikiItemPopup::WeightRange(const DataFishingItem& item) {
    // Limits of 1.5 and 12.5 give "1.5 lb - 12.5 lb".
    return fishingdisplay::OneDecimal(float(item.minWeight)) + " lb - " +
           fishingdisplay::OneDecimal(float(item.maxWeight)) + " lb";
}

std::string FishingWikiItemPopup::BestLine(const std::string& best, float weight) {
    return fishingdisplay::WeightLine(best, weight);
}

void FishingWikiItemPopup::OnInit() {
    UIPopupOf::OnInit();
    engine::Transform& t = GetTransform();
    wikiItemImage = fishingdisplay::Part<ui::Image>(t, "WikiitemImage");
    wikiItemRarityImage = fishingdisplay::Part<ui::Image>(t, "WikiItemRarityImage");
    wikiItemNameText = fishingdisplay::Part<ui::Text>(t, "WikiItemNameLabel");
    wikiItemWeightText = fishingdisplay::Part<ui::Text>(t, "WikiItemWeightLabel");
    wikiItemMaxWeightText = fishingdisplay::Part<ui::Text>(t, "WikiItemHighestWeightLabel");
    wikiItemRarityText = fishingdisplay::Part<ui::Text>(t, "WikiItemRarityLabel");
    // Kept as a plain object reference, since Render only switches it on or off.
    ribbonGameObject = fishingdisplay::NamedObject(t, "Ribbon");
}

void FishingWikiItemPopup::SetPopup(const PopupFishingWikiItemEvent& e) {
    wikiItemData = e.wikiItemData;
    highestWeight = e.highestWeight;
}

void FishingWikiItemPopup::OnOpen() {
    UIPopupOf::OnOpen();
    Render();
}

void FishingWikiItemPopup::OnClose() {
    UIPopupOf::OnClose();
    // Gives up this popup's share of the fish data. A Render call after closing then finds no fish
    // and takes the hide path instead of drawing the previous one.
    wikiItemData = nullptr;
}

void FishingWikiItemPopup::Render() {
    const DataFishingItem* item = wikiItemData.get();
    // Without a fish there is nothing to draw, so the popup hides itself and leaves the widgets
    // untouched.
    if (!item) {
        Hide(false);
        return;
    }
    const engine::Color color = fishingdisplay::RarityColor(item->rarity);
    fishingdisplay::ShowItemPicture(wikiItemImage.Get(), *item);
    for (auto* text :
         {wikiItemNameText.Get(), wikiItemWeightText.Get(), wikiItemMaxWeightText.Get(), wikiItemRarityText.Get()})
        fishingdisplay::ShadowFont(text);
    fishingdisplay::SetText(wikiItemNameText.Get(), fishingdisplay::ItemName(*item));
    fishingdisplay::SetText(wikiItemWeightText.Get(), WeightRange(*item));
    fishingdisplay::SetText(wikiItemMaxWeightText.Get(), BestLine(TranslateOrKey("best"), highestWeight));
    if (auto* rarity = wikiItemRarityText.Get()) {
        // The enum value's name serves as the translation key, so renaming a rarity in the enum
        // also changes the key looked up here.
        rarity->SetText(TranslateOrKey(EnumName(item->rarity)));
        rarity->color = color;
    }
    if (auto* back = wikiItemRarityImage.Get()) {
        back->color = color;
        // Has to follow the colour assignment, which overwrites the alpha along with the other
        // channels.
        ImageExtensions::SetAlpha(*back, 0.7f);
    }
    // Reaching the limit exactly is enough: with a maximum of 12.5, a best of 12.5 shows the
    // ribbon and 12.4 does not. The cast compares both at float precision.
    fishingdisplay::SetActive(ribbonGameObject, highestWeight >= static_cast<float>(item->maxWeight));
}
