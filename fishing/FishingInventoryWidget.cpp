#include "fishing/FishingInventoryWidget.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"

void FishingInventoryWidget::OnInit() {
    UIWidgetOf::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &FishingInventoryWidget::OnFishingUpdated);
    if (!tabGroup) tabGroup = GetGameObject().GetComponentInChildren<TabGroup>(true);
    if (TabGroup* tabs = tabGroup.Get()) {
        engine::Ref<FishingInventoryWidget> self(this);
        tabListener = tabs->onTabChanged.AddListener([self](const std::string& page) {
            if (FishingInventoryWidget* w = self.Get()) w->OnTabChanged(page);
        });
    }
}

void FishingInventoryWidget::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (TabGroup* tabs = tabGroup.Get()) tabs->onTabChanged.RemoveListener(tabListener);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &FishingInventoryWidget::OnFishingUpdated);
}

void FishingInventoryWidget::OnUpdate() {
    UIWidgetOf::OnUpdate();
    if (IsDirty()) MarkClean();
}

void FishingInventoryWidget::Show(bool skipAnimation) {
    auto* runner = GameRunner::Current();
    if (GamePlayer* local = runner ? runner->LocalPlayer() : nullptr) TakeInventory(local->fishingInventory);
    UIWidgetOf::Show(skipAnimation);
    if (TabGroup* tabs = tabGroup.Get()) tabs->SelectDefaultTab();
}

void FishingInventoryWidget::OnTabChanged(const std::string& page) {
    currentTab = page;
    MarkDirty(FishingInventoryWidgetFlag::Items);
}

void FishingInventoryWidget::OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e) {
    if (e.fishingInventory) TakeInventory(*e.fishingInventory);
}

void FishingInventoryWidget::TakeInventory(const LocalPlayerFishingInventory& inventory) {
    rods.clear();
    fishes.clear();
    backpacks.clear();
    auto* data = DataService::Instance();
    for (const auto& stack : inventory.items) {
        auto item = data ? data->GetFishingItemById(stack.itemId) : nullptr;
        if (!item) {
            Logger::Warning("Unable to find data for fishing item: {0}", stack.itemId);
            continue;
        }
        switch (item->type) {
            case DataFishingType::Rod: rods.push_back(stack); break;
            case DataFishingType::Fish: fishes.push_back(stack); break;
            case DataFishingType::Backpack: backpacks.push_back(stack); break;
            default: break;
        }
    }
    MarkDirty(FishingInventoryWidgetFlag::Items);
}

void FishingInventoryWidget::EquipItem(uint8_t itemId) {
    GamePlayerFishingItemEquipEvent e;
    e.itemToEquip = itemId;
    RaiseEvent(e);
}

void FishingInventoryWidget::ReleaseFish(uint8_t fishId, float weight) {
    GamePlayerReleaseFishEvent e;
    e.id = fishId;
    e.weight = weight;
    RaiseEvent(e);
}
