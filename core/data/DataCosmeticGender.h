/*
 * Gives the body kinds fixed numbers and a table of names for the JSON enum code; a new value
 * needs a row there to have a name.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/serialization/JsonEnum.h"

// Body kinds a cosmetic may be worn on.
enum class DataCosmeticGender : int32_t {
    Male = 0,
    Female = 1,
    Any = 2,
    Monster = 3,
};

template <>
struct EnumNames<DataCosmeticGender> {
    using E = DataCosmeticGender;
    static constexpr std::pair<std::string_view, E> entries[] = {
        {"Male", E::Male}, {"Female", E::Female}, {"Any", E::Any}, {"Monster", E::Monster}};
};
