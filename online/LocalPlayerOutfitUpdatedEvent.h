#pragma once
#include <cstdint>
#include <vector>

#include "core/GameEvent.h"
#include "core/data/DataCosmeticGender.h"

// The local player's appearance: body gender, cosmetic ids in application order, pet and the
// four emote slots (-1 empty).
struct LocalPlayerOutfitUpdatedEvent : GameEvent {
    DataCosmeticGender gender = DataCosmeticGender::Male;
    std::vector<int32_t> equippment;
    int32_t petId = 1;
    std::vector<int32_t> emotesIds;
};
