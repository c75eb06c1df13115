/*
 * Ranks the rarities from 0 to 5 and names them for JSON; the data service keys its rarity colours
 * by the same names, except None.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/serialization/JsonEnum.h"

enum class DataRarity : int32_t {
    None = 0,
    Common = 1,
    Uncommon = 2,
    Rare = 3,
    Epic = 4,
    Legendary = 5,
};

template <>
struct EnumNames<DataRarity> {
    using E = DataRarity;
    static constexpr std::pair<std::string_view, E> entries[] = {
        {"None", E::None}, {"Common", E::Common}, {"Uncommon", E::Uncommon},
        {"Rare", E::Rare}, {"Epic", E::Epic},     {"Legendary", E::Legendary}};
};
