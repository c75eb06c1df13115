/*
 * Records that announce outfit, pet and emote changes; the single-item event names its cosmetic by
 * gender and id, while the outfit event shares ownership of read-only cosmetic objects.
 */
#pragma once
// Outfit changes the user makes in the cosmetics room.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameEvent.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"

struct LocalPlayerCosmeticEquippedEvent : GameEvent {
    DataCosmeticGender gender = DataCosmeticGender::Male;
    int32_t id = 0;
};
struct LocalPlayerOutfitEquippedEvent : GameEvent {
    std::vector<std::shared_ptr<const DataCosmetic>> outfit;
};
struct LocalPlayerPetUpdatedEvent : GameEvent {
    int32_t petId = 0;
};
struct LocalPlayerEmotesUpdatedEvent : GameEvent {
    std::vector<int32_t> emotesIds;
};
