/*
 * Keeps the player's fishing items as stacks, where item id and weight together identify a stack.
 * Adding and removing both look the stack up first, then change its quantity or create or erase
 * the entry.
 */
#include "match/payloads/LocalPlayerFishingInventory.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataService.h"

std::vector<LocalPlayerFishingInventoryItem> LocalPlayerFishingInventory::GetItemsByType(DataFishingType type) const {
    std::vector<LocalPlayerFishingInventoryItem> out;
    const DataService* data = DataService::Instance();
    if (!data) return out;
    for (const auto& stack : items) {
        auto item = data->GetFishingItemById(stack.itemId);
        // Stacks whose id the game data doesn't know are left out.
        if (item && item->type == type) out.push_back(stack);
    }
    return out;
}

LocalPlayerFishingInventoryItem* LocalPlayerFishingInventory::GetItemByCondition(
    const std::function<bool(const LocalPlayerFishingInventoryItem&)>& match) {
    LocalPlayerFishingInventoryItem* found = nullptr;
    for (auto& stack : items) {
        if (!match(stack)) continue;
        // The search goes on after the first hit to catch a duplicate, since changing just one of
        // two equal stacks would give wrong quantities.
        if (found) throw std::logic_error("more than one fishing inventory stack matches");
        found = &stack;
    }
    return found;
}

LocalPlayerFishingInventoryItem* LocalPlayerFishingInventory::FindStack(uint8_t itemId, float weight) {
    // Weights are compared exactly, so fish of 2.5 and 2.51 form two stacks.
    return GetItemByCondition(
        [&](const LocalPlayerFishingInventoryItem& s) { return s.itemId == itemId && s.weight == weight; });
}

void LocalPlayerFishingInventory::AddItem(const DataFishingItem* item, float weight, int32_t quantity) {
    if (!item) return;
    if (LocalPlayerFishingInventoryItem* stack = FindStack(item->id, weight)) {
        // Added in 64 bits so that the sum can't overflow before it is capped.
        stack->quantity = static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(stack->quantity) + quantity, kMaxStackQuantity));
        return;
    }
    // Only a new stack is held to the limit; a fish that fits an existing stack was already added
    // above.
    if (item->type == DataFishingType::Fish && static_cast<int32_t>(GetFishItems().size()) >= fishLimit) return;
    items.push_back({item->id, quantity, weight});
}

void LocalPlayerFishingInventory::RemoveItem(uint8_t itemId, float weight, int32_t quantity) {
    LocalPlayerFishingInventoryItem* stack = FindStack(itemId, weight);
    if (!stack) return;
    // Taking 5 from a stack of 3 gives -2, which removes the stack, so no zero or negative
    // remainder is stored.
    if (static_cast<int64_t>(stack->quantity) - quantity <= 0) {
        // The pointer's distance from the start of the array is the stack's index. Erasing shifts
        // the later stacks, so pointers to them must not be kept.
        items.erase(items.begin() + (stack - items.data()));
        return;
    }
    stack->quantity -= quantity;
}
