#include "fishing/FishingInventoryWidget.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "characters/CharacterBody.h"
#include "core/HapticsService.h"
#include "core/localization/LocalizationService.h"
#include "platform/physics/Physics.h"
#include "ui/PopupMessageService.h"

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

namespace {

GamePlayer* LocalFishingPlayer() {
    auto* runner = GameRunner::Current();
    return runner ? runner->LocalPlayer() : nullptr;
}

void Toast(const std::string& text) {
    if (auto* messages = PopupMessageService::Instance()) messages->ShowMessage(text);
}

int FishStacks(const LocalPlayerFishingInventory& inventory) {
    auto* data = DataService::Instance();
    int count = 0;
    for (const auto& stack : inventory.items) {
        auto item = data ? data->GetFishingItemById(stack.itemId) : nullptr;
        if (item && item->type == DataFishingType::Fish) ++count;
    }
    return count;
}

}  // namespace

void FishingInventoryWidget::EquipItem(uint8_t itemId) {
    GamePlayer* local = LocalFishingPlayer();
    if (!local) return;
    auto* data = DataService::Instance();
    auto item = data ? data->GetFishingItemById(itemId) : nullptr;
    // A basket must hold the fish already caught.
    if (item && item->type == DataFishingType::Backpack && item->backpackFishLimit < FishStacks(local->fishingInventory)) {
        Toast(TranslateOrKey("fishing_equip_smaller_basket"));
        return;
    }
    GamePlayerFishingItemEquipEvent e;
    e.itemToEquip = itemId;
    RaiseEvent(e);
    PlayHaptic(haptics::HapticType::LightImpact);
}

float FishingInventoryWidget::ReleaseReach(const engine::Vector3& facing) {
    return facing.z > 0.35f ? 1.5f : 2.65f;
}

void FishingInventoryWidget::ReleaseFish(uint8_t fishId, float weight) {
    GamePlayer* local = LocalFishingPlayer();
    if (!local) return;
    Hide(false);
    if (local->isFishing) {
        Toast(TranslateOrKey("fishing_release_message"));
        return;
    }
    engine::Vector3 facing = local->GetTransform().Forward();
    if (auto* body = local->bodyCharacter.Get()) facing = body->GetTransform().Forward();
    facing.y = 0;
    const float length = facing.Magnitude();
    const float reach = ReleaseReach(facing);
    const bool water = length > 1e-5f && physics::Physics::Raycast(local->Position(), facing * (1.0f / length), reach,
                                                                  1u << kLakeLayer)
                                             .has_value();
    if (!water) {
        Toast(TranslateOrKey("far_release_message"));
        return;
    }
    GamePlayerReleaseFishEvent e;
    e.id = fishId;
    e.weight = weight;
    RaiseEvent(e);
    auto* data = DataService::Instance();
    auto item = data ? data->GetFishingItemById(fishId) : nullptr;
    Toast(TranslateOrKey("released_fish_message", item ? item->name : std::string(), weight));
    PlayHaptic(haptics::HapticType::LightImpact);
}
