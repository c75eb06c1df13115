#pragma once
// The cosmetic ids a body wears where nothing else is chosen.
#include <cstdint>

#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"

namespace DefaultCosmetics {

inline constexpr int32_t kSkin = 53;
inline constexpr int32_t kFemaleHair = 100;
inline constexpr int32_t kMaleHair = 461;
inline constexpr int32_t kHat = 1000;
inline constexpr int32_t kTorso = 2000;
inline constexpr int32_t kPants = 4000;
inline constexpr int32_t kShoes = 5000;
inline constexpr int32_t kBack = 6000;
inline constexpr int32_t kFace = 7000;
inline constexpr int32_t kMouth = 8000;
inline constexpr int32_t kEyes = 9000;
inline constexpr int32_t kLips = 9500;
inline constexpr int32_t kEyebrow = 10000;

// The default of a slot (the hair by gender); -1 for a slot without one.
int32_t ForSlot(DataCosmeticType type, DataCosmeticGender gender);

}  // namespace DefaultCosmetics
