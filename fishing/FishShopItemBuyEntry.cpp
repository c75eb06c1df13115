#include "fishing/FishShopItemBuyEntry.h"

#include "core/CompositeFormat.h"
#include "core/localization/LocalizationService.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"

using namespace fishingdisplay;

void FishShopItemBuyEntry::OnInit() {
  FishShopItemEntry::OnInit();
  engine::Transform& t = GetTransform();
  buyButton = Part<ui::Button>(t, "BuyButton");
  itemCostText = Part<ui::Text>(t, "CostLabel");
  requiredlevelText = Part<ui::Text>(t, "LevelRequired");
  purchasedEntry = NamedObject(t, "EntryPurchased");
  requiredLevelEntry = NamedObject(t, "EntryRequiredLevel");
  if (auto* b = buyButton.Get()) {
    engine::Ref<FishShopItemBuyEntry> self(this);
    b->onClick.AddListener([self] {
      if (auto* card = self.Get()) card->OnBuyButton();
    });
  }
}

void FishShopItemBuyEntry::SetPurchased(bool value) { SetActive(purchasedEntry, value); }

void FishShopItemBuyEntry::OnBuyButton() {
  if (fishingItem && onBuyItem) onBuyItem(fishingItem->id, 1);
}

void FishShopItemBuyEntry::Render() {
  const DataFishingItem* item = fishingItem.get();
  if (!item) {
    MarkDirty(FishShopItemEntryFlags::Disable);
    return;
  }
  isInteractable = item->canBuy;
  if (GamePlayer* local = LocalPlayer()) {
    bool owned = false;
    for (const auto& stack : local->fishingInventory.items) owned = owned || stack.itemId == item->id;
    SetPurchased(owned);
    SetActive(requiredLevelEntry, local->fishingLevel < item->buyRequiredLevel);
  }
  ShadowFont(itemCostText.Get());
  SetText(itemCostText.Get(),
          item->buyCredits <= 0 ? TranslateOrKey("free") : StringFormat(kCreditsFormat, item->buyCredits));
  ShadowFont(requiredlevelText.Get());
  SetText(requiredlevelText.Get(), TranslateOrKey("level", item->buyRequiredLevel));
  FishShopItemEntry::Render();
}
