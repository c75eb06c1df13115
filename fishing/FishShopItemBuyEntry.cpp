/*
 * Adds the buying parts to a shop card. Render works out the price, level and purchased marks from
 * the item and the local player, then hands over to the base card for the shared parts. A click
 * passes the item's id to onBuyItem, which the card's creator sets; the card itself charges
 * nothing.
 */
#include "fishing/FishShopItemBuyEntry.h"

#include "core/CompositeFormat.h"
#include "core/localization/LocalizationService.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"

void FishShopItemBuyEntry::OnInit() {
    FishShopItemEntry::OnInit();
    engine::Transform& t = GetTransform();
    buyButton = fishingdisplay::Part<ui::Button>(t, "BuyButton");
    itemCostText = fishingdisplay::Part<ui::Text>(t, "CostLabel");
    requiredlevelText = fishingdisplay::Part<ui::Text>(t, "LevelRequired");
    purchasedEntry = fishingdisplay::NamedObject(t, "EntryPurchased");
    requiredLevelEntry = fishingdisplay::NamedObject(t, "EntryRequiredLevel");
    if (auto* b = buyButton.Get()) {
        engine::Ref<FishShopItemBuyEntry> self(this);
        b->onClick.AddListener([self] {
            if (auto* card = self.Get()) card->OnBuyButton();
        });
    }
}

void FishShopItemBuyEntry::SetPurchased(bool value) { fishingdisplay::SetActive(purchasedEntry, value); }

void FishShopItemBuyEntry::OnBuyButton() {
    // One piece per click; an emptied card or one without a callback ignores it.
    if (fishingItem && onBuyItem) onBuyItem(fishingItem->id, 1);
}

void FishShopItemBuyEntry::Render() {
    const DataFishingItem* item = fishingItem.get();
    if (!item) {
        MarkDirty(FishShopItemEntryFlags::Disable);
        return;
    }
    // Set before the base Render at the end, which reads it to choose the card's opacity.
    isInteractable = item->canBuy;
    if (GamePlayer* local = fishingdisplay::LocalPlayer()) {
        bool owned = false;
        // One stack with this id is enough, whatever its count.
        for (const auto& stack : local->fishing.fishingInventory.items) owned = owned || stack.itemId == item->id;
        SetPurchased(owned);
        // At level 3 an item requiring level 5 shows the mark; at level 5 it is gone.
        fishingdisplay::SetActive(requiredLevelEntry, local->fishing.fishingLevel < item->buyRequiredLevel);
    }
    fishingdisplay::ShadowFont(itemCostText.Get());
    // A price of zero or below reads as the translated "free".
    fishingdisplay::SetText(itemCostText.Get(), item->buyCredits <= 0 ? TranslateOrKey("free")
                                                                      : StringFormat(kCreditsFormat, item->buyCredits));
    fishingdisplay::ShadowFont(requiredlevelText.Get());
    fishingdisplay::SetText(requiredlevelText.Get(), TranslateOrKey("level", item->buyRequiredLevel));
    FishShopItemEntry::Render();
}
