#include "fishing/FishingInventoryEntry.h"

#include "core/CompositeFormat.h"
#include "fishing/FishingItemDisplay.h"
#include "platform/render/Sprite.h"

using namespace fishingdisplay;

void FishingInventoryEntry::OnInit() {
  UIComponentOf::OnInit();
  engine::Transform& t = GetTransform();
  button = GetGameObject().GetComponent<ui::Button>();
  itemImage = Part<ui::Image>(t, "Image");
  itemName = Part<ui::Text>(t, "Name");
  itemQuantity = Part<ui::Text>(t, "Quantity");
  weightText = Part<ui::Text>(t, "Weight");
  selected = NamedObject(t, "Selected");
  maxWeightRibbon = NamedObject(t, "MaxWeightRibbon");
  equippedText = NamedObject(t, "Equipped");
  if (auto* b = button.Get()) {
    engine::Ref<FishingInventoryEntry> self(this);
    b->onClick.AddListener([self] {
      if (auto* entry = self.Get()) entry->OnTriggerButton();
    });
  }
}

void FishingInventoryEntry::Initialize(std::shared_ptr<const DataFishingItem> data, int count, float w,
                                       std::function<void(FishingInventoryEntry*)> callback) {
  if (!data) {
    GetGameObject().SetActive(false);
    return;
  }
  itemData = std::move(data);
  quantity = count;
  weight = w;
  onSelected = std::move(callback);
  Redraw();
}

void FishingInventoryEntry::SetQuantity(int value) {
  quantity = value;
  Redraw();
}

void FishingInventoryEntry::SetSelected(bool value) {
  isSelected = value;
  MarkDirty();
}

void FishingInventoryEntry::SetEquipped(bool value) {
  isEquipped = value;
  MarkDirty();
}

void FishingInventoryEntry::Redraw() {
  MarkDirty();
  if (quantity > 0 && !GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
}

void FishingInventoryEntry::OnTriggerButton() {
  if (itemData && onSelected) onSelected(this);
}

void FishingInventoryEntry::OnUpdate() {
  if (!IsDirty()) return;
  Render();
  MarkClean();
}

std::string FishingInventoryEntry::QuantityText(int count) {
  return count >= 2 ? StringFormat("x{0}", count) : std::string();
}

std::string FishingInventoryEntry::WeightText(const DataFishingItem& item, float w) {
  return item.type == DataFishingType::Fish ? OneDecimal(w) + " lb" : std::string();
}

bool FishingInventoryEntry::AtMaxWeight(const DataFishingItem& item, float w) {
  return item.type == DataFishingType::Fish && w == static_cast<float>(item.maxWeight);
}

void FishingInventoryEntry::Render() {
  const DataFishingItem* item = itemData.get();
  ShadowFont(itemName.Get());
  ShadowFont(itemQuantity.Get());
  if (auto* o = equippedText.Get())
    if (auto* text = o->GetComponent<ui::Text>()) ShadowFont(text);
  ShadowFont(weightText.Get());
  if (item) {
    if (auto* name = itemName.Get()) {
      name->SetText(item->type == DataFishingType::Backpack
                        ? StringFormat(FISH_LIMIT_FORMAT, item->name, item->backpackFishLimit)
                        : item->name);
      name->color = RarityColor(item->rarity);
    }
    SetText(itemQuantity.Get(), QuantityText(quantity));
    SetText(weightText.Get(), WeightText(*item, weight));
    if (auto* image = itemImage.Get())
      if (auto sprite = ItemSprite(*item)) image->sprite = sprite;
    SetActive(maxWeightRibbon, AtMaxWeight(*item, weight));
  }
  SetActive(selected, isSelected);
  SetActive(equippedText, isEquipped);
  GetGameObject().SetActive(quantity > 0);
}
