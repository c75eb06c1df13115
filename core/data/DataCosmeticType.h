/*
 * Numbers the slots from 0 without gaps, so that a slot can serve as an array index, and pairs
 * each with its text name.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/serialization/JsonEnum.h"

// The slot a cosmetic is worn in.
enum class DataCosmeticType : int32_t {
    None = 0,
    Skin = 1,
    Head = 2,
    Hat = 3,
    Hair = 4,
    Torso = 5,
    Pants = 6,
    Hands = 7,
    Arms = 8,
    Shoes = 9,
    Backpack = 10,
    Extra = 11,
    Face = 12,
    Mouth = 13,
    Lips = 14,
    Eyes = 15,
    Eyebrows = 16,
    // Has to stay the highest value: the random outfit code in the data service sizes its slot
    // arrays as Scarf + 1, which is 18, and skips a type beyond that.
    Scarf = 17,
};

template <>
struct EnumNames<DataCosmeticType> {
    using E = DataCosmeticType;
    static constexpr std::pair<std::string_view, E> entries[] = {
        {"None", E::None},         {"Skin", E::Skin},   {"Head", E::Head},         {"Hat", E::Hat},
        {"Hair", E::Hair},         {"Torso", E::Torso}, {"Pants", E::Pants},       {"Hands", E::Hands},
        {"Arms", E::Arms},         {"Shoes", E::Shoes}, {"Backpack", E::Backpack}, {"Extra", E::Extra},
        {"Face", E::Face},         {"Mouth", E::Mouth}, {"Lips", E::Lips},         {"Eyes", E::Eyes},
        {"Eyebrows", E::Eyebrows}, {"Scarf", E::Scarf},
    };
};
