#include "fishing/FishingWikiItemPopup.h"

#include "core/ImageExtensions.h"
#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "fishing/FishingItemDisplay.h"
#include "platform/render/Sprite.h"

using namespace fishingdisplay;

std::string FishingWikiItemPopup::WeightRange(const DataFishingItem& item) {
  return OneDecimal(float(item.minWeight)) + " lb - " + OneDecimal(float(item.maxWeight)) + " lb";
}

std::string FishingWikiItemPopup::BestLine(const std::string& best, float weight) {
  return best + ": " + OneDecimal(weight) + " lb";
}

void FishingWikiItemPopup::OnInit() {
  UIPopupOf::OnInit();
  engine::Transform& t = GetTransform();
  wikiItemImage = Part<ui::Image>(t, "WikiitemImage");
  wikiItemRarityImage = Part<ui::Image>(t, "WikiItemRarityImage");
  wikiItemNameText = Part<ui::Text>(t, "WikiItemNameLabel");
  wikiItemWeightText = Part<ui::Text>(t, "WikiItemWeightLabel");
  wikiItemMaxWeightText = Part<ui::Text>(t, "WikiItemHighestWeightLabel");
  wikiItemRarityText = Part<ui::Text>(t, "WikiItemRarityLabel");
  ribbonGameObject = NamedObject(t, "Ribbon");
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
  wikiItemData = nullptr;
}

void FishingWikiItemPopup::Render() {
  const DataFishingItem* item = wikiItemData.get();
  if (!item) {
    Hide(false);
    return;
  }
  const engine::Color color = RarityColor(item->rarity);
  if (auto* image = wikiItemImage.Get())
    if (auto sprite = ItemSprite(*item)) image->sprite = sprite;
  for (auto* text : {wikiItemNameText.Get(), wikiItemWeightText.Get(), wikiItemMaxWeightText.Get(),
                     wikiItemRarityText.Get()})
    ShadowFont(text);
  SetText(wikiItemNameText.Get(), item->name);
  SetText(wikiItemWeightText.Get(), WeightRange(*item));
  SetText(wikiItemMaxWeightText.Get(), BestLine(TranslateOrKey("best"), highestWeight));
  if (auto* rarity = wikiItemRarityText.Get()) {
    rarity->SetText(TranslateOrKey(EnumName(item->rarity)));
    rarity->color = color;
  }
  if (auto* back = wikiItemRarityImage.Get()) {
    back->color = color;
    ImageExtensions::SetAlpha(*back, 0.7f);
  }
  SetActive(ribbonGameObject, highestWeight >= static_cast<float>(item->maxWeight));
}
