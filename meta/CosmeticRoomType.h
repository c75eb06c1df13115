#pragma once
// The kind of a cosmetics-room tab. Values 1 to 16 equal the cosmetic types of the same names.
#include <cstdint>

#include "core/data/DataCosmeticType.h"

enum class CosmeticRoomType : int32_t {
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
    Face = 12,
    Mouth = 13,
    Lips = 14,
    Eyes = 15,
    Eyebrows = 16,
    Pets = 17,
    Emotes = 18,
};

inline CosmeticRoomType ToRoomType(DataCosmeticType t) {
    return static_cast<CosmeticRoomType>(static_cast<int32_t>(t));
}
inline DataCosmeticType ToCosmeticType(CosmeticRoomType t) {
    return static_cast<DataCosmeticType>(static_cast<int32_t>(t));
}
