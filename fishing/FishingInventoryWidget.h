#pragma once
// The fishing inventory screen: the local player's rods, fish and backpacks; equipping an item
// or releasing a fish is asked of the server through the player.
#include <cstdint>
#include <string>
#include <vector>

#include "match/payloads/LocalPlayerFishingInventoryItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/UIWidget.h"
#include "ui/tabs/TabGroup.h"

class LocalPlayerFishingInventory;
struct LocalPlayerFishingUpdatedEvent;

enum class FishingInventoryWidgetFlag { Items, Count };

class FishingInventoryWidget : public UIWidgetOf<FishingInventoryWidgetFlag> {
public:
    void OnInit() override;
    // Opens it on the local player's current inventory, on the default tab.
    void Show(bool skipAnimation) override;

    // The tabs of the rods, fish and backpack pages (the first tab group below it when unset).
    engine::Ref<TabGroup> tabGroup;
    // The name of the chosen tab's page.
    std::string currentTab;

    std::vector<LocalPlayerFishingInventoryItem> rods;
    std::vector<LocalPlayerFishingInventoryItem> fishes;
    std::vector<LocalPlayerFishingInventoryItem> backpacks;

    // The physics layer of the lakes' water.
    static constexpr int kLakeLayer = 25;

    // Asks for the item unless it is a basket too small for the fish already held.
    void EquipItem(uint8_t itemId);
    // Closes the screen; asks for the release only with the rod in and water within reach.
    void ReleaseFish(uint8_t fishId, float weight);
    // How far ahead water is looked for, by the horizontal facing.
    static float ReleaseReach(const engine::Vector3& facing);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e);
    void OnTabChanged(const std::string& page);
    int tabListener = 0;
    // Sorts the stacks by the kind of their item; stacks of unknown items are left out.
    void TakeInventory(const LocalPlayerFishingInventory& inventory);
};
