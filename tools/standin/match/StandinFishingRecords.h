#pragma once
// The stand-in server's side of the fishing data streams: the inventory, the equipped items and
// the collection written as the client's records, in MS-NRBF.
#include <cstdint>
#include <map>
#include <vector>

namespace standin {

struct StandinFishingStack {
    uint8_t itemId = 0;
    int32_t quantity = 0;
    float weight = 0;
};

struct StandinFishingCaught {
    uint8_t fishId = 0;
    int32_t quantity = 0;
    float highestWeight = 0;
};

std::vector<uint8_t> WriteFishingInventory(const std::vector<StandinFishingStack>& stacks, int32_t fishLimit);
// Item kind (Fish 0, Rod 1, Backpack 2, Bait 3) -> item id.
std::vector<uint8_t> WriteFishingEquipped(const std::map<uint8_t, uint8_t>& equipped);
std::vector<uint8_t> WriteFishingCollection(const std::map<uint8_t, StandinFishingCaught>& collection);

}  // namespace standin
