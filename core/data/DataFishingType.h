#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/serialization/JsonEnum.h"

// Kind of a fishing item; a byte in the fishing payloads.
enum class DataFishingType : uint8_t {
    Fish = 0,
    Rod = 1,
    Backpack = 2,
    Bait = 3,
};

template <>
struct EnumNames<DataFishingType> {
    using E = DataFishingType;
    static constexpr std::pair<std::string_view, E> entries[] = {
        {"Fish", E::Fish}, {"Rod", E::Rod}, {"Backpack", E::Backpack}, {"Bait", E::Bait}};
};
