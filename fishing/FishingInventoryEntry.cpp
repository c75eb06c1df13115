/*
 * Drives one cell of the fishing inventory: an item with its quantity, weight, and selected and
 * equipped marks. Setters only store a value and mark the cell dirty; the next OnUpdate renders
 * once, however many values changed. OnInit finds the child parts by name, and a click is passed
 * to the callback given to Initialize.
 */
#include "fishing/FishingInventoryEntry.h"

#include "core/CompositeFormat.h"
#include "fishing/FishingItemDisplay.h"
#include "platform/render/Sprite.h"

void FishingInventoryEntry::OnInit() {
    UIComponentOf::OnInit();
    engine::Transform& t = GetTransform();
    button = GetGameObject().GetComponent<ui::Button>();
    itemImage = fishingdisplay::Part<ui::Image>(t, "Image");
    itemName = fishingdisplay::Part<ui::Text>(t, "Name");
    itemQuantity = fishingdisplay::Part<ui::Text>(t, "Quantity");
    weightText = fishingdisplay::Part<ui::Text>(t, "Weight");
    selected = fishingdisplay::NamedObject(t, "Selected");
    maxWeightRibbon = fishingdisplay::NamedObject(t, "MaxWeightRibbon");
    equippedText = fishingdisplay::NamedObject(t, "Equipped");
    if (auto* b = button.Get()) {
        // The listener holds a Ref, so a click arriving after the entry is gone does nothing.
        engine::Ref<FishingInventoryEntry> self(this);
        b->onClick.AddListener([self] {
            if (auto* entry = self.Get()) entry->OnTriggerButton();
        });
    }
}

void FishingInventoryEntry::Initialize(std::shared_ptr<const DataFishingItem> data, int count, float w,
                                       std::function<void(FishingInventoryEntry*)> callback) {
    // Without data the cell is hidden and its stored fields stay as they were.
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

// Render switches the object off at quantity 0, so a positive quantity must switch it on here for
// updates to reach it again. Going from 0 to 3 reactivates the cell, and the next update writes
// "x3".
void FishingInventoryEntry::Redraw() {
    MarkDirty();
    if (quantity > 0 && !GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
}

// Ignores clicks until both an item and a callback are set.
void FishingInventoryEntry::OnTriggerButton() {
    if (itemData && onSelected) onSelected(this);
}

void FishingInventoryEntry::OnUpdate() {
    if (!IsDirty()) return;
    Render();
    MarkClean();
}

// A single item shows no number: 1 gives an empty text, 2 gives "x2".
std::string FishingInventoryEntry::QuantityText(int count) {
    return count >= 2 ? StringFormat("x{0}", count) : std::string();
}

std::string FishingInventoryEntry::WeightText(const DataFishingItem& item, float w) {
    return item.type == DataFishingType::Fish ? fishingdisplay::OneDecimal(w) + " lb" : std::string();
}

// An exact comparison, so a fish just under the maximum gets no ribbon. The cast brings the limit
// to the same float precision as the weight.
bool FishingInventoryEntry::AtMaxWeight(const DataFishingItem& item, float w) {
    return item.type == DataFishingType::Fish && w == static_cast<float>(item.maxWeight);
}

void FishingInventoryEntry::Render() {
    const DataFishingItem* item = itemData.get();
    fishingdisplay::ShadowFont(itemName.Get());
    fishingdisplay::ShadowFont(itemQuantity.Get());
    if (auto* o = equippedText.Get())
        if (auto* text = o->GetComponent<ui::Text>()) fishingdisplay::ShadowFont(text);
    fishingdisplay::ShadowFont(weightText.Get());
    if (item) {
        if (auto* name = itemName.Get()) {
            name->SetText(fishingdisplay::ItemNameWithLimit(*item, FISH_LIMIT_FORMAT));
            name->color = fishingdisplay::RarityColor(item->rarity);
        }
        fishingdisplay::SetText(itemQuantity.Get(), QuantityText(quantity));
        fishingdisplay::SetText(weightText.Get(), WeightText(*item, weight));
        fishingdisplay::ShowItemPicture(itemImage.Get(), *item);
        fishingdisplay::SetActive(maxWeightRibbon, AtMaxWeight(*item, weight));
    }
    fishingdisplay::SetActive(selected, isSelected);
    fishingdisplay::SetActive(equippedText, isEquipped);
    // Comes last and hides the cell when the quantity is zero or less.
    GetGameObject().SetActive(quantity > 0);
}
