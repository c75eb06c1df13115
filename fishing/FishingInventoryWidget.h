#pragma once
// The fishing inventory screen: the local player's rods, fish and backpacks on three tabs, with a
// preview; equipping an item or releasing a fish is asked of the server through the player.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/data/DataFishingType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "ui/UIWidget.h"
#include "ui/tabs/TabGroup.h"

class FishingInventoryEntry;
class FishingInventoryPreview;
struct LocalPlayerFishingUpdatedEvent;
struct InputBackEvent;

class FishingInventoryWidget : public UIWidget {
public:
    static constexpr float kRefillTimePerFrame = 1.0f / 60;
    // The physics layer of the lakes' water.
    static constexpr int kLakeLayer = 25;

    // Template path of a new entry.
    std::string entryPrefab;
    engine::Ref<engine::Transform> rodsEntriesContainer, backpacksEntriesContainer, fishEntriesContainer;
    engine::Ref<FishingInventoryPreview> previewMenu;
    engine::Ref<engine::GameObject> noFishGameObject;
    // Keyed entries, in the order they were first made.
    std::vector<std::pair<std::string, engine::Ref<FishingInventoryEntry>>> rodsEntries, fishEntries, backpacksEntries;
    std::map<DataFishingType, uint8_t> equippedItems;
    engine::Ref<FishingInventoryEntry> selectedEntry;
    engine::Ref<TabGroup> tabGroup;
    DataFishingType currentTabType = DataFishingType::Fish;
    // The name of the last page the tab group reported.
    std::string currentTab;

    void OnInit() override;
    void Show(bool skipAnimation) override;

    void ResetWidget();
    void UpdateEntries();
    void TrySelectEquippedItem();
    void CheckFishExistence();
    void OnTabSelected(const std::string& currentTabName);
    void OnEntrySelected(FishingInventoryEntry* entry);
    void OnEquipItem(uint8_t itemToEquip);
    void OnReleaseFish(uint8_t id, float weight);
    static void PlaySelectItemSFX(DataFishingType type);
    // How far ahead water is looked for, by the horizontal facing.
    static float ReleaseReach(const engine::Vector3& facing);

    // The entry of that key on a tab, or none.
    FishingInventoryEntry* FindEntry(DataFishingType tab, const std::string& key) const;

protected:
    void OnDestroy() override;

private:
    using Entries = std::vector<std::pair<std::string, engine::Ref<FishingInventoryEntry>>>;
    Entries* EntriesOf(DataFishingType type);
    engine::Transform* ContainerOf(DataFishingType type) const;
    void RefillStep(DataFishingType type, int index);
    void Reorder(DataFishingType type);
    void Select(FishingInventoryEntry* entry);
    void StopRefills();
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e);
    void OnInputBack(const InputBackEvent& e);
    engine::RoutineHandle updateFishCoroutine, updateRodsCoroutine, updateBackpacksCoroutine;
    int tabListener = 0;
};
