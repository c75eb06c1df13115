#pragma once
// One cosmetic family of the open tab: its head, every member (the head included) and whether
// no member is unlocked.
#include <memory>
#include <vector>

#include "core/data/DataCosmetic.h"

struct CosmeticRoomDataVariations {
    std::shared_ptr<const DataCosmetic> data;
    std::vector<std::shared_ptr<const DataCosmetic>> variations;
    bool isLocked = true;
};
