/*
 * Prices one fish by weight, draws it as a card and reports its selection to the owner through
 * onSelectedItem. Taps, select-all and resets all go through SetItemAmount, which updates the
 * amount and the selected flag together before sending them on. A card needs its item, weight and
 * totalItems set before it can be chosen.
 */
#include "fishing/FishShopItemSellEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CompositeFormat.h"
#include "fishing/FishingItemDisplay.h"

// With weights from 2 to 10 and sellCredits 100, a fish of 4 has share 0.25 and sells for
// floor(0.75 x 100) = 75; the lightest brings 50 and the heaviest 150.
int FishShopItemSellEntry::UnitPrice(const DataFishingItem& item, float w) {
    const double span = double(item.maxWeight) - double(item.minWeight);
    const double share = span != 0 ? (double(w) - item.minWeight) / span : 0.0;
    const double price = std::floor((share + 0.5) * item.sellCredits);
    // NaN and infinity have no int value and clamp would pass NaN through, so they become 0 before
    // the cast.
    if (!std::isfinite(price)) return 0;
    return static_cast<int>(
        std::clamp(price, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

void FishShopItemSellEntry::OnInit() {
    FishShopItemEntry::OnInit();
    engine::Transform& t = GetTransform();
    highlight = fishingdisplay::NamedObject(t, "Highlight");
    ribbon = fishingdisplay::NamedObject(t, "Ribbon");
    sellPriceText = fishingdisplay::Part<ui::Text>(t, "SellPriceLabel");
    weightText = fishingdisplay::Part<ui::Text>(t, "WeightLabel");
    selectItemButton = GetGameObject().GetComponent<ui::Button>();
    if (auto* b = selectItemButton.Get()) {
        engine::Ref<FishShopItemSellEntry> self(this);
        b->onClick.AddListener([self] {
            if (auto* card = self.Get()) card->OnSelectButton();
        });
    }
}

void FishShopItemSellEntry::Render() {
    const DataFishingItem* item = fishingItem.get();
    if (!item) {
        MarkDirty(FishShopItemEntryFlags::Disable);
        return;
    }
    isInteractable = item->canSell;
    FishShopItemEntry::Render();
    const engine::Color color = fishingdisplay::RarityColor(item->rarity);
    if (auto* price = sellPriceText.Get()) {
        fishingdisplay::ShadowFont(price);
        price->SetText(StringFormat(kCreditsFormat, UnitPrice(*item, weight)));
        price->color = color;
    }
    if (auto* text = weightText.Get()) {
        fishingdisplay::ShadowFont(text);
        text->SetText(fishingdisplay::OneDecimal(weight) + " lb");
        text->color = color;
    }
    fishingdisplay::SetActive(highlight, isSelected);
    fishingdisplay::SetActive(ribbon, weight >= static_cast<float>(item->maxWeight));
}

void FishShopItemSellEntry::SetItemAmount(int amount) {
    // totalItems starts at -1, so the upper bound is raised to 0; such a card stays unselected.
    currentAmountToSell = std::clamp(amount, 0, std::max(0, totalItems));
    isSelected = currentAmountToSell > 0;
    SendItemToSell();
}

void FishShopItemSellEntry::SendItemToSell() {
    if (fishingItem && onSelectedItem) onSelectedItem(fishingItem->id, isSelected ? currentAmountToSell : 0, weight);
}

void FishShopItemSellEntry::SetIsSelected(bool value) {
    // An unchanged value sends nothing, because the shop counts each report as one fish added or
    // withdrawn.
    if (value != isSelected) SetItemAmount(value ? 1 : 0);
}

void FishShopItemSellEntry::OnSelectButton() {
    SetItemAmount(isSelected ? 0 : 1);
    MarkDirty(FishShopItemEntryFlags::Data);
}

void FishShopItemSellEntry::ResetEntry() { SetItemAmount(0); }

void FishShopItemSellEntry::DisableEntry() {
    // Only a selected card has a fish in the selection to withdraw.
    if (isSelected) {
        // Cleared first so that the report goes out with amount 0, which the shop takes as a
        // withdrawal.
        isSelected = false;
        currentAmountToSell = 0;
        SendItemToSell();
    }
    FishShopItemEntry::DisableEntry();
}
