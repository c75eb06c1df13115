/*
 * Defines the looks a text can request from the font data and the text name of each. EnumNames
 * pairs every enumerator with a string of the same spelling, so the two lists have to change
 * together.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/serialization/JsonEnum.h"

// The look (colour, stroke, shadow) of a text's font material.
enum class FontMaterialType : int32_t {
    PrincipalColorNoStroke = 0,
    PrincipalColorStroke = 1,
    SecondaryColorNoStroke = 2,
    SecondaryColorStroke = 3,
    PrincipalColorShadow = 4,
    SecondaryColorShadow = 5,
    HologramColorStroke = 6,
};

template <>
struct EnumNames<FontMaterialType> {
    using E = FontMaterialType;
    // These strings are the keys under "materials" in the font JSON, so renaming one invalidates
    // existing data.
    static constexpr std::pair<std::string_view, E> entries[] = {
        {"PrincipalColorNoStroke", E::PrincipalColorNoStroke}, {"PrincipalColorStroke", E::PrincipalColorStroke},
        {"SecondaryColorNoStroke", E::SecondaryColorNoStroke}, {"SecondaryColorStroke", E::SecondaryColorStroke},
        {"PrincipalColorShadow", E::PrincipalColorShadow},     {"SecondaryColorShadow", E::SecondaryColorShadow},
        {"HologramColorStroke", E::HologramColorStroke}};
};
