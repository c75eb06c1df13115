/*
 * Draws the items of the chosen tab into a pool of cards and takes a purchase from click to event.
 * Render looks the tab's SKUs up in the data service, reuses or creates one card per item found,
 * and disables the surplus. A card's buy click arrives in OnBuyItem, which raises a confirmation
 * popup; the purchase event goes out only from that popup's confirm callback.
 */
#include "fishing/FishShopBuyComponent.h"

#include <memory>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "fishing/FishShopItemBuyEntry.h"
#include "fishing/FishShopTabButton.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupRequests.h"

FishShopBuyComponent::FishShopBuyComponent()
    : typeToSkus{{DataFishingType::Rod, {"rod-tap-wooden", "rod-bamboo", "rod-fine-wood", "rod-plastic"}},
                 {DataFishingType::Backpack,
                  {"backpack-box-xs", "backpack-chest-xs", "backpack-crate-xs", "backpack-box-s"}}} {}

void FishShopBuyComponent::OnInit() {
    FishShopBaseComponent::OnInit();
    if (engine::Transform* t = GetTransform().FindBreadthFirst("TabButtons")) tabButtonsParent = t;
    if (engine::Transform* parent = tabButtonsParent.Get())
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (auto* tab = parent->GetChild(i)->GetGameObject().GetComponent<FishShopTabButton>())
                tabButtons.emplace_back(tab);
    // The callbacks hold a Ref and test it on every click, so none of them relies on the shop
    // still being there.
    engine::Ref<FishShopBuyComponent> self(this);
    for (auto& tab : tabButtons)
        if (auto* t = tab.Get())
            t->onTabClicked = [self](DataFishingType type) {
                if (auto* shop = self.Get()) shop->OnTabClicked(type);
            };
}

// Clicking the open tab does nothing. Otherwise every button gets the new type, so that each can
// update its own sprite, and the cards follow on the next OnUpdate.
void FishShopBuyComponent::OnTabClicked(DataFishingType type) {
    if (type == tabType) return;
    tabType = type;
    for (auto& tab : tabButtons)
        if (auto* t = tab.Get()) t->SetSprite(type);
    MarkDirty(FishShopComponentFlags::Data);
}

void FishShopBuyComponent::Render() {
    auto skus = typeToSkus.find(tabType);
    if (skus == typeToSkus.end()) return;
    auto* data = DataService::Instance();
    std::vector<std::shared_ptr<const DataFishingItem>> items;
    // SKUs without data are skipped, so there can be fewer items than SKUs; the order stays that
    // of the list.
    for (const auto& sku : skus->second)
        if (auto item = data ? data->GetFishingItemBySku(sku) : nullptr) items.push_back(item);
    SetActiveNoItems(items.empty());
    if (items.empty()) {
        DisableFrom(0);
        return;
    }
    auto* engine = engine::Engine::CurrentOrNull();
    engine::Ref<FishShopBuyComponent> self(this);
    for (size_t i = 0; i < items.size(); ++i) {
        // Cards are created only when the pool is too short: with three cards and four items, just
        // the one at index 3 is made. Its callback is set once, here, and serves whatever item the
        // card shows later.
        if (i >= fishShopItemEntries.size()) {
            auto* made =
                engine ? engine->Instantiate<FishShopItemBuyEntry>(kEntryTemplate, entriesParent.Get()) : nullptr;
            if (!made) break;
            made->onBuyItem = [self](uint8_t id, int quantity) {
                if (auto* shop = self.Get()) shop->OnBuyItem(id, quantity);
            };
            fishShopItemEntries.emplace_back(made);
        }
        FishShopItemEntry* card = fishShopItemEntries[i].Get();
        if (!card) continue;
        // Clears a Disable mark left by an earlier DisableFrom; with it still set, the card's next
        // update would hide it and drop the item assigned below.
        card->MarkClean();
        card->SetDataFishingItem(items[i]);
        if (card->IsVisible() && card->GetGameObject().ActiveSelf())
            card->MarkDirty(FishShopItemEntryFlags::Data);
        else
            card->Show(false);
    }
    DisableFrom(items.size());
}

void FishShopBuyComponent::OnBuyItem(uint8_t itemId, int quantity) {
    GamePlayer* local = fishingdisplay::LocalPlayer();
    auto* data = DataService::Instance();
    auto item = local && data ? data->GetFishingItemById(itemId) : nullptr;
    if (!item) return;
    // The total is fixed when the popup opens, so the price shown is the price checked on confirm:
    // 150 credits times 2 gives 300.
    const int total = item->buyCredits * quantity;
    PopupFishingBuyEvent e;
    e.popupType = PopupType::FishingBuyConfirmation;
    e.price = total;
    e.playerCredits = local->fishing.fishingCredits;
    e.dataFishingItem = item;
    e.onConfirm = [itemId, quantity, total, type = item->type] {
        // The player is fetched again and the balance compared again, because both may have
        // changed while the popup was open.
        GamePlayer* player = fishingdisplay::LocalPlayer();
        if (!player) return;
        if (player->fishing.fishingCredits < total) {
            fishingdisplay::Toast(TranslateOrKey("fishing_rod_shop_no_credits"));
            return;
        }
        GamePlayerFishBuyItem buy;
        buy.itemToBuy = {{itemId, quantity}};
        RaiseEvent(buy);
        if (auto* audio = AudioManager::Instance())
            audio->Play(
                type == DataFishingType::Backpack ? "Sounds/SFX/SFX_FishingBucketBuy" : "Sounds/SFX/SFX_FishingBuyRod",
                AudioType::Effect, 1);
    };
    RaiseEvent(e);
}
