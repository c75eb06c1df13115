/*
 * Lays out one card per fish held, collects the chosen ones in itemsToSell and sells them after a
 * confirmation popup. Each card reports a change to OnItemSelected, which updates the map and then
 * refreshes the button's total and the select-all toggle. The map decides what is sold and at what
 * price, while each card keeps its own selected flag, so the two have to change together.
 */
#include "fishing/FishShopSellComponent.h"

#include <algorithm>
#include <vector>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "fishing/FishShopItemSellEntry.h"
#include "fishing/FishShopSellButton.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupRequests.h"

namespace {
// Gives null both for an empty reference and for a card of another type, so callers need just one
// check.
FishShopItemSellEntry* AsSell(const engine::Ref<FishShopItemEntry>& card) {
    return dynamic_cast<FishShopItemSellEntry*>(card.Get());
}
}  // namespace

// Weights that print alike share a key: fish of kind 3 that both print as 2.3 become "3:2.3" and
// are counted in one map entry.
std::string FishShopSellComponent::SelectionKey(uint8_t itemId, float weight) {
    return std::to_string(int(itemId)) + ":" + fishingdisplay::OneDecimal(weight);
}

void FishShopSellComponent::OnInit() {
    FishShopBaseComponent::OnInit();
    engine::Ref<FishShopSellComponent> self(this);
    selectAllToggle = fishingdisplay::Part<ui::Toggle>(GetTransform(), "SelectAll");
    if (auto* toggle = selectAllToggle.Get())
        toggle->onValueChanged.AddListener([self](bool on) {
            if (auto* shop = self.Get()) shop->SelectAll(on);
        });
    sellButton = fishingdisplay::Part<FishShopSellButton>(GetTransform(), "SellButton");
    if (auto* button = sellButton.Get())
        button->onSell = [self] {
            if (auto* shop = self.Get()) shop->OnTriggerSellItems();
        };
}

void FishShopSellComponent::OnShowing() {
    FishShopBaseComponent::OnShowing();
    // RenderSellItems hands this flag on to the cards it fills.
    MarkDirty(FishShopComponentFlags::Reset);
}

void FishShopSellComponent::Render() {
    RenderSellItems();
    RenderSell();
    UpdateSelectAll();
}

void FishShopSellComponent::RenderSellItems() {
    GamePlayer* local = fishingdisplay::LocalPlayer();
    if (!local) return;
    const auto fish = local->fishing.fishingInventory.GetFishItems();
    SetActiveNoItems(fish.empty());
    if (fish.empty()) {
        DisableFrom(0);
        return;
    }
    auto* data = DataService::Instance();
    auto* engine = engine::Engine::CurrentOrNull();
    engine::Ref<FishShopSellComponent> self(this);
    size_t used = 0;
    // A stack is spread over as many cards as it has pieces: quantities 2 and 3 fill cards 0 to 4.
    // Existing cards are reused by position, and new ones are made only when the list runs out.
    for (const auto& stack : fish)
        for (int piece = 0; piece < stack.quantity; ++piece, ++used) {
            if (used >= fishShopItemEntries.size()) {
                auto* made =
                    engine ? engine->Instantiate<FishShopItemSellEntry>(kEntryTemplate, entriesParent.Get()) : nullptr;
                if (!made) return;
                made->onSelectedItem = [self](uint8_t id, int amount, float weight) {
                    if (auto* shop = self.Get()) shop->OnItemSelected(id, amount, weight);
                };
                fishShopItemEntries.emplace_back(made);
            }
            FishShopItemSellEntry* card = AsSell(fishShopItemEntries[used]);
            if (!card) continue;
            // Old flags go first; clearing them later would also wipe the Reset and Data flags set
            // below.
            card->MarkClean();
            if (IsDirty(FishShopComponentFlags::Reset)) card->MarkDirty(FishShopItemEntryFlags::Reset);
            card->SetDataFishingItem(data ? data->GetFishingItemById(stack.itemId) : nullptr);
            // The card stands for a single fish, so its amount can only be 0 or 1.
            card->SetTotalItems(1);
            card->SetWeightValue(stack.weight);
            if (card->IsVisible() && card->GetGameObject().ActiveSelf())
                card->MarkDirty(FishShopItemEntryFlags::Data);
            else
                card->Show(false);
        }
    DisableFrom(used);
    std::stable_sort(fishShopItemEntries.begin(), fishShopItemEntries.end(),
                     [](const engine::Ref<FishShopItemEntry>& a, const engine::Ref<FishShopItemEntry>& b) {
                         const FishShopItemSellEntry* x = AsSell(a);
                         const FishShopItemSellEntry* y = AsSell(b);
                         // Cards that are not sell cards go last. Two of them compare as equal,
                         // which keeps the ordering valid for the sort.
                         if (!x || !y) return x && !y;
                         return fishingdisplay::FishComesFirst(x->GetRarity(), x->GetItemId(), x->GetWeight(),
                                                               y->GetRarity(), y->GetItemId(), y->GetWeight());
                     });
    // The grid follows the order of the children, so sorting the list alone would not move the
    // cards.
    for (size_t i = 0; i < fishShopItemEntries.size(); ++i)
        if (auto* card = fishShopItemEntries[i].Get()) card->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

// Once a key exists, amount only tells adding from withdrawing, and the count moves by one per
// report. Two cards with key "3:2.3" bring it to 2; deselecting one leaves 1, and deselecting the
// other erases the entry.
void FishShopSellComponent::OnItemSelected(uint8_t itemId, int amount, float weight) {
    const std::string key = SelectionKey(itemId, weight);
    auto it = itemsToSell.find(key);
    if (amount > 0) {
        if (it == itemsToSell.end())
            itemsToSell[key] = {itemId, amount, weight};
        else
            ++it->second.quantity;
    } else if (it != itemsToSell.end()) {
        if (--it->second.quantity <= 0) itemsToSell.erase(it);
    }
    RenderSell();
    UpdateSelectAll();
}

int FishShopSellComponent::NumberOfFish() const {
    int count = 0;
    for (const auto& [key, item] : itemsToSell) count += item.quantity;
    return count;
}

int FishShopSellComponent::SellingAmount() const {
    auto* data = DataService::Instance();
    int total = 0;
    // A kind the data service doesn't know adds nothing to the total.
    for (const auto& [key, item] : itemsToSell)
        if (auto kind = data ? data->GetFishingItemById(item.itemId) : nullptr)
            total += item.quantity * FishShopItemSellEntry::UnitPrice(*kind, item.weight);
    return total;
}

void FishShopSellComponent::RenderSell() {
    FishShopSellButton* button = sellButton.Get();
    if (!button) return;
    const int amount = SellingAmount();
    button->SetIsInteractable(amount > 0);
    button->SetPriceValue(amount);
    button->MarkDirty(FishShopSellButtonFlags::Data);
}

void FishShopSellComponent::UpdateSelectAll() {
    int holding = 0, selected = 0;
    for (const auto& ref : fishShopItemEntries)
        if (FishShopItemSellEntry* card = AsSell(ref); card && card->HasFishingData()) {
            ++holding;
            if (card->IsSelected()) ++selected;
        }
    // Setting it with notification would call SelectAll from here and change the player's
    // selection. With no fish held the toggle stays off.
    if (auto* toggle = selectAllToggle.Get()) toggle->SetIsOnWithoutNotify(holding > 0 && selected == holding);
}

void FishShopSellComponent::SelectAll(bool on) {
    for (const auto& ref : fishShopItemEntries)
        if (FishShopItemSellEntry* card = AsSell(ref)) {
            // Each change reaches OnItemSelected at once and refreshes the toggle. With three
            // cards, the first selection silently shows it off again and the third shows it on.
            // Cards already in the wanted state are skipped, or they would be counted twice.
            if (card->IsSelected() != on) card->SetItemAmount(on ? 1 : 0);
            card->MarkDirty(FishShopItemEntryFlags::Data);
        }
}

void FishShopSellComponent::OnTriggerSellItems() {
    PopupFishingSellEvent e;
    e.popupType = PopupType::FishingSellConfirmation;
    e.itemsAmount = NumberOfFish();
    e.sellingAmount = SellingAmount();
    engine::Ref<FishShopSellComponent> self(this);
    // The popup gets the totals as they are now, but the sale reads itemsToSell when this callback
    // runs.
    e.onSellItems = [self] {
        if (auto* shop = self.Get()) shop->SellItems();
    };
    RaiseEvent(e);
}

void FishShopSellComponent::SellItems() {
    if (auto* audio = AudioManager::Instance()) audio->Play("Sounds/SFX/SFX_FishingSell", AudioType::Effect, 1);
    std::vector<LocalPlayerFishingInventoryItem> items;
    for (const auto& [key, item] : itemsToSell) items.push_back(item);
    GamePlayerSellFishingItems e;
    // The event points to a local vector, so a listener that needs the items after RaiseEvent
    // returns must copy them.
    e.itemsToSell = &items;
    RaiseEvent(e);
    // Emptied before the cards reset, so their withdrawals find no entries left to reduce.
    itemsToSell.clear();
    MarkDirty(FishShopComponentFlags::Reset);
}
