/*
 * Defines the font slots of a language and the text name of each. The EnumNames table has one
 * entry per enumerator and has to grow with the enum.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/serialization/JsonEnum.h"

// Which font of a language a text uses.
enum class FontTargetType : int32_t {
    DefaultUI = 0,
    DefaultWorld = 1,
    Custom1 = 2,
    Custom2 = 3,
    Custom3 = 4,
};

template <>
struct EnumNames<FontTargetType> {
    using E = FontTargetType;
    // These strings are the keys below a language code in the font JSON.
    static constexpr std::pair<std::string_view, E> entries[] = {{"DefaultUI", E::DefaultUI},
                                                                 {"DefaultWorld", E::DefaultWorld},
                                                                 {"Custom1", E::Custom1},
                                                                 {"Custom2", E::Custom2},
                                                                 {"Custom3", E::Custom3}};
};
