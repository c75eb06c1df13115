#pragma once
// A player's fishing inventory: the stacks in the server's order and the fish stack limit.
#include <cstdint>
#include <utility>
#include <vector>

#include "match/payloads/LocalPlayerFishingInventoryItem.h"

class LocalPlayerFishingInventory {
 public:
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
};
