#pragma once
// Test equipment: a fishing item of the game data with its id, type and internal name; the
// other fields keep their defaults.
#include <cstdint>
#include <memory>

#include "core/data/DataFishingItem.h"

namespace testsupport {

inline std::shared_ptr<DataFishingItem> FishingItem(uint8_t id, DataFishingType type, const char* internalName = "") {
    auto item = std::make_shared<DataFishingItem>();
    item->id = id;
    item->type = type;
    item->internalName = internalName;
    return item;
}

}  // namespace testsupport
