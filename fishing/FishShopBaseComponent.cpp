/*
 * Keeps a shop tab's redraws lazy: showing the tab or receiving new fishing data just marks it
 * dirty, and OnUpdate then calls the derived class's Render once, however many marks came in. The
 * event listener lives from OnInit to OnDestroy, so data that arrive while the tab is hidden still
 * mark it.
 */
#include "fishing/FishShopBaseComponent.h"

#include "core/EventManager.h"
#include "core/input/InputService.h"
#include "fishing/FishShopItemEntry.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayerEvents.h"

void FishShopBaseComponent::OnInit() {
    UIWidgetOf::OnInit();
    MarkClean();
    MarkDirty(FishShopComponentFlags::Data);
    // A parent already assigned stays in place when no child has this name.
    if (engine::Transform* t = GetTransform().FindBreadthFirst("EntriesParent")) entriesParent = t;
    noItems = fishingdisplay::NamedObject(GetTransform(), "NoItems");
    if (auto* events = EventManager::Instance()) events->AddListener(this, &FishShopBaseComponent::OnFishingUpdated);
}

void FishShopBaseComponent::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &FishShopBaseComponent::OnFishingUpdated);
}

void FishShopBaseComponent::OnShowing() {
    UIWidgetOf::OnShowing();
    if (auto* input = InputService::Instance()) input->SetIsGameWidgetOpen(true);
    MarkDirty(FishShopComponentFlags::Data);
}

void FishShopBaseComponent::OnHiding() {
    UIWidgetOf::OnHiding();
    if (auto* input = InputService::Instance()) input->SetIsGameWidgetOpen(false);
}

void FishShopBaseComponent::OnUpdate() {
    UIWidgetOf::OnUpdate();
    if (!IsDirty()) return;
    Render();
    MarkClean();
}

void FishShopBaseComponent::SetActiveNoItems(bool on) { fishingdisplay::SetActive(noItems, on); }

// The cards stay in the list for reuse. With five cards, DisableFrom(2) empties those at 2, 3 and
// 4 at once, while hiding waits for each card's own OnUpdate.
void FishShopBaseComponent::DisableFrom(size_t from) {
    for (size_t i = from; i < fishShopItemEntries.size(); ++i)
        if (auto* card = fishShopItemEntries[i].Get()) {
            card->SetDataFishingItem(nullptr);
            card->MarkDirty(FishShopItemEntryFlags::Disable);
        }
}

void FishShopBaseComponent::OnFishingUpdated(const LocalPlayerFishingUpdatedEvent&) {
    MarkDirty(FishShopComponentFlags::Data);
}
