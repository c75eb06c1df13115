/*
 * Keeps three lists of entries in step with the local player's fishing inventory and passes equip
 * and release requests on as events. UpdateEntries starts one throttled routine per item type;
 * each step fills the entry of one stack, and the last step sorts the tiles. Entries are found
 * again by key and reused from one refill to the next. Selection changes go through Select, which
 * moves the highlight and the preview together, while the tab group decides which type counts as
 * current.
 */
#include "fishing/FishingInventoryWidget.h"

#include <algorithm>

#include "characters/CharacterBody.h"
#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/TimeManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "fishing/FishingInventoryEntry.h"
#include "fishing/FishingInventoryPreview.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"

void FishingInventoryWidget::OnInit() {
    UIWidget::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &FishingInventoryWidget::OnFishingUpdated);
        events->AddListener(this, &FishingInventoryWidget::OnInputBack);
    }
    engine::Ref<FishingInventoryWidget> self(this);
    if (auto* preview = previewMenu.Get()) {
        preview->onEquipItem = [self](uint8_t id) {
            if (auto* w = self.Get()) w->OnEquipItem(id);
        };
        preview->onReleaseFish = [self](uint8_t id, float weight) {
            if (auto* w = self.Get()) w->OnReleaseFish(id, weight);
        };
    }
    // An assigned tab group wins; next comes one on the "Inventory" object itself, and last the
    // first one found among the children.
    if (!tabGroup)
        if (engine::Transform* inventory = GetTransform().FindBreadthFirst("Inventory"))
            tabGroup = inventory->GetGameObject().GetComponent<TabGroup>();
    if (!tabGroup) tabGroup = GetGameObject().GetComponentInChildren<TabGroup>(true);
    // The returned number is kept because OnDestroy needs it to remove this listener from the tab
    // group.
    if (TabGroup* tabs = tabGroup.Get())
        tabListener = tabs->onTabChanged.AddListener([self](const std::string& page) {
            if (auto* w = self.Get()) w->OnTabSelected(page);
        });
}

void FishingInventoryWidget::OnDestroy() {
    UIWidget::OnDestroy();
    // Stopped here so that no refill step stays scheduled for a widget that is going away.
    StopRefills();
    if (TabGroup* tabs = tabGroup.Get()) tabs->onTabChanged.RemoveListener(tabListener);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &FishingInventoryWidget::OnFishingUpdated);
        events->RemoveListener(this, &FishingInventoryWidget::OnInputBack);
    }
}

// The order matters: ResetWidget drops the old selection and returns to the default tab,
// UpdateEntries then copies the player's equipped items, and TrySelectEquippedItem reads that copy
// for the current tab.
void FishingInventoryWidget::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    ResetWidget();
    UpdateEntries();
    TrySelectEquippedItem();
    CheckFishExistence();
}

void FishingInventoryWidget::ResetWidget() {
    if (auto* entry = selectedEntry.Get()) entry->SetSelected(false);
    selectedEntry = nullptr;
    if (TabGroup* tabs = tabGroup.Get()) tabs->SelectDefaultTab();
}

// Gives null for a type that has no tab, so callers must check the result or rule such types out
// beforehand, as TrySelectEquippedItem does.
FishingInventoryWidget::Entries* FishingInventoryWidget::EntriesOf(DataFishingType type) {
    switch (type) {
        case DataFishingType::Rod:
            return &rodsEntries;
        case DataFishingType::Backpack:
            return &backpacksEntries;
        case DataFishingType::Fish:
            return &fishEntries;
        default:
            return nullptr;
    }
}

engine::Transform* FishingInventoryWidget::ContainerOf(DataFishingType type) const {
    switch (type) {
        case DataFishingType::Rod:
            return rodsEntriesContainer.Get();
        case DataFishingType::Backpack:
            return backpacksEntriesContainer.Get();
        case DataFishingType::Fish:
            return fishEntriesContainer.Get();
        default:
            return nullptr;
    }
}

FishingInventoryEntry* FishingInventoryWidget::FindEntry(DataFishingType tab, const std::string& key) const {
    // The cast only lets a const method reuse EntriesOf; the list is read and not changed.
    auto* entries = const_cast<FishingInventoryWidget*>(this)->EntriesOf(tab);
    if (!entries) return nullptr;
    for (auto& [k, entry] : *entries)
        if (k == key) return entry.Get();
    return nullptr;
}

void FishingInventoryWidget::StopRefills() {
    if (!Singleton<TimeManager>::HasInstance()) return;
    if (auto* time = TimeManager::Instance())
        for (auto* routine : {&updateRodsCoroutine, &updateBackpacksCoroutine, &updateFishCoroutine}) {
            // Each handle is emptied after its routine stops, so a later call does not try to stop
            // the same routine again.
            time->Stop(*routine);
            *routine = {};
        }
}

void FishingInventoryWidget::UpdateEntries() {
    GamePlayer* local = fishingdisplay::LocalPlayer();
    if (!DataService::Instance() || !local) return;
    // Earlier refills end before new ones start. Otherwise steps counted for the old inventory
    // would run in between the new ones.
    StopRefills();
    equippedItems = local->fishing.fishingEquipped;
    // A fish stack that is gone has no refill step to update its entry, so all fish start at zero
    // and those still held get their quantity back in RefillStep. Rods and backpacks are not
    // reset.
    for (auto& [key, entry] : fishEntries)
        if (auto* e = entry.Get()) e->SetQuantity(0);
    auto* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<FishingInventoryWidget> self(this);
    // The number of steps is fixed when the routine starts, while RefillStep reads the stacks
    // afresh every time.
    auto run = [&](DataFishingType type, int count) {
        return time->ProcessThrottledByTime(count, kRefillTimePerFrame, [self, type](int i) {
            if (auto* w = self.Get()) w->RefillStep(type, i);
        });
    };
    updateRodsCoroutine =
        run(DataFishingType::Rod, static_cast<int>(local->fishing.fishingInventory.GetRodItems().size()));
    updateBackpacksCoroutine =
        run(DataFishingType::Backpack, static_cast<int>(local->fishing.fishingInventory.GetBackpackItems().size()));
    updateFishCoroutine =
        run(DataFishingType::Fish, static_cast<int>(local->fishing.fishingInventory.GetFishItems().size()));
}

void FishingInventoryWidget::RefillStep(DataFishingType type, int index) {
    GamePlayer* local = fishingdisplay::LocalPlayer();
    auto* data = DataService::Instance();
    Entries* entries = EntriesOf(type);
    if (!local || !data || !entries) return;
    const auto stacks = local->fishing.fishingInventory.GetItemsByType(type);
    // The inventory may have shrunk since the routine was started, so an index past the end is
    // ignored.
    if (index < 0 || index >= static_cast<int>(stacks.size())) return;
    const auto& stack = stacks[static_cast<size_t>(index)];
    if (auto item = data->GetFishingItemById(stack.itemId)) {
        // Fish of one kind with different weights need separate entries, so the weight is part of
        // their key: item 7 at weight 2.5 gives "7:2.5". A rod or backpack with id 7 is just "7".
        const std::string key = type == DataFishingType::Fish ? StringFormat("{0}:{1}", int(stack.itemId), stack.weight)
                                                              : std::to_string(int(stack.itemId));
        FishingInventoryEntry* entry = FindEntry(type, key);
        if (!entry) {
            auto* engine = engine::Engine::CurrentOrNull();
            // Without an engine or a template path no entry is made and this stack is passed over,
            // though the sort at the end still runs.
            entry = engine && !entryPrefab.empty()
                        ? engine->Instantiate<FishingInventoryEntry>(entryPrefab, ContainerOf(type))
                        : nullptr;
            if (entry) entries->emplace_back(key, engine::Ref<FishingInventoryEntry>(entry));
        }
        if (entry) {
            engine::Ref<FishingInventoryWidget> self(this);
            // Reused entries go through this as well, which is how a fish set to zero by
            // UpdateEntries gets its quantity again.
            entry->Initialize(item, stack.quantity, stack.weight, [self](FishingInventoryEntry* e) {
                if (auto* w = self.Get()) w->OnEntrySelected(e);
            });
            if (type != DataFishingType::Fish) {
                // The id is compared with the equipped item of every type, not only with the one
                // for this tab.
                const bool equipped = std::any_of(equippedItems.begin(), equippedItems.end(),
                                                  [&](const auto& kv) { return kv.second == stack.itemId; });
                entry->SetEquipped(equipped);
                // The preview reads the equipped mark when it is drawn, so after a change it must
                // be drawn again or its button would keep the old state.
                if (auto* preview = previewMenu.Get())
                    if (preview->IsShowingPreviewOf(entry)) preview->ShowItemPreview(entry);
            }
        }
    }
    // Sorting once after the last stack avoids moving the tiles on every step. It stands outside
    // the data check, so a last item without data still triggers it.
    if (index >= static_cast<int>(stacks.size()) - 1) Reorder(type);
}

// Only the sibling positions on screen change; the entry list keeps its own order. Entries whose
// object is gone are left out, and one without data sorts with rarity None and id 0.
void FishingInventoryWidget::Reorder(DataFishingType type) {
    Entries* entries = EntriesOf(type);
    if (!entries) return;
    std::vector<FishingInventoryEntry*> order;
    for (auto& [key, entry] : *entries)
        if (auto* e = entry.Get()) order.push_back(e);
    auto rarity = [](const FishingInventoryEntry* e) { return e->GetData() ? e->GetData()->rarity : DataRarity::None; };
    auto id = [](const FishingInventoryEntry* e) { return e->GetData() ? e->GetData()->id : uint8_t{0}; };
    // The sort is stable, so rods or backpacks of equal rarity stay in the order their entries
    // were made.
    std::stable_sort(order.begin(), order.end(), [&](const FishingInventoryEntry* a, const FishingInventoryEntry* b) {
        // Rods and baskets go by rarity alone.
        if (type != DataFishingType::Fish) return rarity(a) > rarity(b);
        return fishingdisplay::FishComesFirst(rarity(a), id(a), a->GetWeight(), rarity(b), id(b), b->GetWeight());
    });
    for (size_t i = 0; i < order.size(); ++i) order[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

// The old entry loses its mark before the new one gets it, so selecting the same entry again
// leaves it marked. Null clears the selection and brings up the default preview.
void FishingInventoryWidget::Select(FishingInventoryEntry* entry) {
    if (auto* previous = selectedEntry.Get()) previous->SetSelected(false);
    selectedEntry = entry;
    auto* preview = previewMenu.Get();
    if (entry) {
        entry->SetSelected(true);
        if (preview) preview->ShowItemPreview(entry);
    } else if (preview) {
        preview->ShowDefaultPreview();
    }
}

// Selects the equipped item's entry on the rod or backpack tab. On the fish tab, or when no entry
// matches, it passes null to Select, which clears the selection.
void FishingInventoryWidget::TrySelectEquippedItem() {
    FishingInventoryEntry* found = nullptr;
    auto equipped = equippedItems.find(currentTabType);
    if (equipped != equippedItems.end() &&
        (currentTabType == DataFishingType::Rod || currentTabType == DataFishingType::Backpack))
        for (auto& [key, entry] : *EntriesOf(currentTabType))
            if (auto* e = entry.Get(); e && e->GetData() && e->GetData()->id == equipped->second) {
                found = e;
                break;
            }
    Select(found);
}

void FishingInventoryWidget::CheckFishExistence() {
    bool anyFish = false;
    // Entries of used-up stacks stay in the list with quantity 0, so the quantity is tested and
    // not the size of the list.
    for (auto& [key, entry] : fishEntries)
        if (auto* e = entry.Get(); e && e->GetQuantity() > 0) anyFish = true;
    fishingdisplay::SetActive(noFishGameObject, currentTabType == DataFishingType::Fish && !anyFish);
}

void FishingInventoryWidget::OnTabSelected(const std::string& name) {
    currentTab = name;
    if (name.empty()) return;
    auto type = EnumFromName<DataFishingType>(name);
    // A page name that is no item type is still remembered in currentTab, but the current type and
    // the selection stay as they were.
    if (!type) return;
    currentTabType = *type;
    TrySelectEquippedItem();
    CheckFishExistence();
}

void FishingInventoryWidget::OnEntrySelected(FishingInventoryEntry* entry) {
    // Pressing the entry that is already selected plays no sound and does not redraw the preview.
    if (!entry || !entry->GetData() || entry == selectedEntry.Get()) return;
    if (AudioManager::Instance()) PlaySelectItemSFX(entry->GetData()->type);
    Select(entry);
}

void FishingInventoryWidget::PlaySelectItemSFX(DataFishingType type) {
    auto* audio = AudioManager::Instance();
    if (!audio) return;
    switch (type) {
        case DataFishingType::Rod:
            audio->Play("Sounds/SFX/SFX_SwitchRod", AudioType::Effect, 0.25f);
            break;
        case DataFishingType::Backpack:
            audio->Play("Sounds/SFX/SFX_FishingBucketSelect", AudioType::Effect, 0.75f);
            break;
        default:
            audio->Play("Sounds/UI/UISFX_Click", AudioType::Effect, 0.25f);
            break;
    }
}

// Only raises the request. The equipped marks are left alone here; they follow the player's data
// the next time UpdateEntries copies it.
void FishingInventoryWidget::OnEquipItem(uint8_t itemToEquip) {
    FishingInventoryEntry* entry = selectedEntry.Get();
    if (AudioManager::Instance() && entry && entry->GetData()) PlaySelectItemSFX(entry->GetData()->type);
    GamePlayerFishingItemEquipEvent e;
    e.itemToEquip = itemToEquip;
    RaiseEvent(e);
    PlayHaptic(haptics::HapticType::LightImpact);
}

// The test uses z as passed in, before any scaling to unit length. A facing of (0, 0, 1) gives
// 1.5, while (1, 0, 0) gives 2.65, as does a z of exactly 0.35.
float FishingInventoryWidget::ReleaseReach(const engine::Vector3& facing) { return facing.z > 0.35f ? 1.5f : 2.65f; }

void FishingInventoryWidget::OnReleaseFish(uint8_t fishId, float weight) {
    GamePlayer* local = fishingdisplay::LocalPlayer();
    if (!local) return;
    // Hiding comes before the checks, so the screen closes even when the release is refused and
    // only a toast follows.
    Hide(false);
    if (local->fishing.isFishing) {
        fishingdisplay::Toast(TranslateOrKey("fishing_release_message"));
        return;
    }
    engine::Vector3 facing = local->GetTransform().Forward();
    // The body's facing is preferred; the player's own transform serves only when there is no
    // body.
    if (auto* body = local->bodyCharacter.Get()) facing = body->GetTransform().Forward();
    // Dropping y keeps the ray level but shortens the vector, so it is divided by its length
    // below: (0.6, 0.8, 0) becomes (0.6, 0, 0) with length 0.6, and then (1, 0, 0). A facing
    // straight up or down leaves almost no length; it counts as no water, which also avoids
    // dividing by zero.
    facing.y = 0;
    const float length = facing.Magnitude();
    const float reach = ReleaseReach(facing);
    const bool water =
        length > 1e-5f &&
        physics::Physics::Raycast(local->Position(), facing * (1.0f / length), reach, 1u << kLakeLayer).has_value();
    if (!water) {
        fishingdisplay::Toast(TranslateOrKey("far_release_message"));
        return;
    }
    GamePlayerReleaseFishEvent e;
    e.id = fishId;
    e.weight = weight;
    RaiseEvent(e);
    auto* data = DataService::Instance();
    // The item is looked up only for the toast. If its data is missing the message has an empty
    // name, but the release has already been raised.
    auto item = data ? data->GetFishingItemById(fishId) : nullptr;
    fishingdisplay::Toast(
        TranslateOrKey("released_fish_message", item ? fishingdisplay::ItemName(*item) : std::string(), weight));
    PlayHaptic(haptics::HapticType::LightImpact);
    // Clears the selection so the preview and its release button no longer refer to the stack just
    // released.
    Select(nullptr);
}

void FishingInventoryWidget::OnFishingUpdated(const LocalPlayerFishingUpdatedEvent&) {
    // Updates are ignored while the screen is hidden, because Show refills the entries itself.
    if (IsVisible()) UpdateEntries();
}

void FishingInventoryWidget::OnInputBack(const InputBackEvent&) {
    if (IsVisible()) Hide(false);
}
