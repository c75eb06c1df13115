#pragma once
// The fishing inventory screen: the local player's rods, fish and backpacks; equipping an item
// or releasing a fish is asked of the server through the player.
#include <cstdint>
#include <vector>

#include "match/payloads/LocalPlayerFishingInventoryItem.h"
#include "ui/UIWidget.h"

class LocalPlayerFishingInventory;
struct LocalPlayerFishingUpdatedEvent;

enum class FishingInventoryWidgetFlag { Items, Count };

class FishingInventoryWidget : public UIWidgetOf<FishingInventoryWidgetFlag> {
public:
    void OnInit() override;
    // Opens it on the local player's current inventory.
    void Show(bool skipAnimation) override;

    std::vector<LocalPlayerFishingInventoryItem> rods;
    std::vector<LocalPlayerFishingInventoryItem> fishes;
    std::vector<LocalPlayerFishingInventoryItem> backpacks;

    void EquipItem(uint8_t itemId);
    void ReleaseFish(uint8_t fishId, float weight);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e);
    // Sorts the stacks by the kind of their item; stacks of unknown items are left out.
    void TakeInventory(const LocalPlayerFishingInventory& inventory);
};
