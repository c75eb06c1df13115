#include "fishing/FishingInventoryPreview.h"

#include "core/CompositeFormat.h"
#include "core/assets/AssetManager.h"
#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "fishing/FishingInventoryEntry.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "platform/render/Sprite.h"

using namespace fishingdisplay;

namespace {
void ShowObject(engine::Component* c, bool on) {
  if (c) c->GetGameObject().SetActive(on);
}
}  // namespace

void FishingInventoryPreview::OnInit() {
  UIComponent::OnInit();
  engine::Transform& t = GetTransform();
  nameText = Part<ui::Text>(t, "Name");
  rarityText = Part<ui::Text>(t, "Rarity");
  quantityText = Part<ui::Text>(t, "Quantity");
  weightText = Part<ui::Text>(t, "Weight");
  image = Part<ui::Image>(t, "Image");
  selectItemText = NamedObject(t, "SelectItem");
  maxWeightRibbon = NamedObject(t, "MaxWeightRibbon");
  releaseButton = Part<ui::Button>(t, "ReleaseButton");
  equipButton = Part<ui::Button>(t, "EquipButton");
  if (auto* b = equipButton.Get()) equippedButtonText = b->GetGameObject().GetComponentInChildren<ui::Text>(true);
  engine::Ref<FishingInventoryPreview> self(this);
  if (auto* b = releaseButton.Get())
    b->onClick.AddListener([self] {
      if (auto* p = self.Get()) p->OnTriggerReleaseButton();
    });
  if (auto* b = equipButton.Get())
    b->onClick.AddListener([self] {
      if (auto* p = self.Get()) p->OnTriggerEquipButton();
    });
}

void FishingInventoryPreview::EnsureInitialized() {
  if (!HasInitialized()) Init();
}

void FishingInventoryPreview::ShowItemPreview(FishingInventoryEntry* entry) {
  EnsureInitialized();
  if (!entry) return;
  selectedEntry = entry;
  for (auto* text : {nameText.Get(), rarityText.Get(), quantityText.Get(), weightText.Get(), equippedButtonText.Get()})
    ShadowFont(text);
  SetActive(selectItemText, false);
  const DataFishingItem* item = entry->GetData();
  if (!item) return;
  SetText(nameText.Get(), item->type == DataFishingType::Backpack
                              ? StringFormat(FISH_LIMIT_NAME_FORMAT, item->name, item->backpackFishLimit)
                              : item->name);
  if (auto* rarity = rarityText.Get()) {
    rarity->SetText(TranslateOrKey(EnumName(item->rarity)));
    rarity->color = RarityColor(item->rarity);
  }
  SetText(quantityText.Get(), FishingInventoryEntry::QuantityText(entry->GetQuantity()));
  SetText(weightText.Get(), FishingInventoryEntry::WeightText(*item, entry->GetWeight()));
  if (auto* img = image.Get()) {
    if (auto sprite = ItemSprite(*item)) img->sprite = sprite;
    img->GetGameObject().SetActive(true);
  }
  const bool equipped = entry->IsEquipped();
  if (auto* b = equipButton.Get()) {
    b->interactable = !equipped;
    if (auto* look = b->GetGameObject().GetComponent<ui::Image>()) {
      auto& sprite = equipped ? offButtonSprite : onButtonSprite;
      if (sprite) look->sprite = sprite;
    }
  }
  SetText(equippedButtonText.Get(), TranslateOrKey(equipped ? "equipped" : "equip"));
  ShowObject(releaseButton.Get(), item->type == DataFishingType::Fish);
  ShowObject(equipButton.Get(), item->type != DataFishingType::Fish);
  SetActive(maxWeightRibbon, FishingInventoryEntry::AtMaxWeight(*item, entry->GetWeight()));
}

void FishingInventoryPreview::ShowDefaultPreview() {
  EnsureInitialized();
  selectedEntry = nullptr;
  SetActive(selectItemText, true);
  if (auto* img = image.Get()) {
    img->GetGameObject().SetActive(false);
    if (auto* assets = AssetManager::Instance())
      if (auto sprite = assets->GetAsset<render::Sprite>(kDefaultSprite)) img->sprite = sprite;
  }
  for (auto* text : {nameText.Get(), rarityText.Get(), quantityText.Get(), weightText.Get()}) SetText(text, "");
  ShowObject(releaseButton.Get(), false);
  ShowObject(equipButton.Get(), false);
}

void FishingInventoryPreview::OnTriggerEquipButton() {
  GamePlayer* local = LocalPlayer();
  FishingInventoryEntry* entry = selectedEntry.Get();
  if (!local || !entry || !entry->GetData()) return;
  const DataFishingItem& item = *entry->GetData();
  if (item.type == DataFishingType::Backpack &&
      item.backpackFishLimit < static_cast<int>(local->fishingInventory.GetFishItems().size())) {
    Toast(TranslateOrKey("fishing_equip_smaller_basket"));
    return;
  }
  if (onEquipItem) onEquipItem(item.id);
}

void FishingInventoryPreview::OnTriggerReleaseButton() {
  FishingInventoryEntry* entry = selectedEntry.Get();
  if (!LocalPlayer() || !entry || !entry->GetData()) return;
  if (onReleaseFish) onReleaseFish(entry->GetData()->id, entry->GetWeight());
}
