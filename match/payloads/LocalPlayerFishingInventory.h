#pragma once
// A player's fishing inventory: the stacks in the server's order and the fish stack limit.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/data/DataFishingType.h"
#include "match/payloads/LocalPlayerFishingInventoryItem.h"

struct DataFishingItem;

class LocalPlayerFishingInventory {
public:
    static constexpr int32_t kMaxStackQuantity = 9999;

    std::vector<LocalPlayerFishingInventoryItem> items;
    int32_t fishLimit = 6;

    LocalPlayerFishingInventory() = default;
    // Adopts the list; the limit starts at 6.
    explicit LocalPlayerFishingInventory(std::vector<LocalPlayerFishingInventoryItem> stacks)
        : items(std::move(stacks)) {}

    // Empties the list; the limit stays.
    void Clear() { items.clear(); }
    std::vector<LocalPlayerFishingInventoryItem>& GetAllItems() { return items; }
    int32_t GetFishLimit() const { return fishLimit; }
    void SetFishLimit(int32_t limit) { fishLimit = limit; }

    // The stacks whose item the game data knows and is of this type, in list order.
    std::vector<LocalPlayerFishingInventoryItem> GetItemsByType(DataFishingType type) const;
    std::vector<LocalPlayerFishingInventoryItem> GetFishItems() const { return GetItemsByType(DataFishingType::Fish); }
    std::vector<LocalPlayerFishingInventoryItem> GetRodItems() const { return GetItemsByType(DataFishingType::Rod); }
    std::vector<LocalPlayerFishingInventoryItem> GetBackpackItems() const {
        return GetItemsByType(DataFishingType::Backpack);
    }
    // The one stack matching; none when none does. Throws std::logic_error when several do.
    LocalPlayerFishingInventoryItem* GetItemByCondition(
        const std::function<bool(const LocalPlayerFishingInventoryItem&)>& match);

    // Merges into the stack of the same id and weight (capped at 9999), else appends a stack; a new
    // fish stack is refused once the fish stacks reach the limit.
    void AddItem(const DataFishingItem* item, float weight, int32_t quantity);
    // Takes pieces off the stack of that id and weight; an emptied stack goes.
    void RemoveItem(uint8_t itemId, float weight, int32_t quantity);

private:
    LocalPlayerFishingInventoryItem* FindStack(uint8_t itemId, float weight);
};
