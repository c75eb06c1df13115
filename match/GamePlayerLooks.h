#pragma once
// The player's colour, body type, outfit, pet and emote slots.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticType.h"
#include "platform/engine/Color.h"

struct GamePlayerLooks {
    uint8_t colorId = 0;
    // The parsed colour of colorId; white when the id is unknown.
    engine::Color color = engine::Color::White();
    DataCosmeticGender bodyGender = DataCosmeticGender::Male;
    std::map<DataCosmeticType, std::shared_ptr<const DataCosmetic>> bodyEquippment;
    int32_t petId = 1;
    // Emote ids of the four slots; empty while the player has no body character.
    std::vector<int32_t> emotesIds;
};
