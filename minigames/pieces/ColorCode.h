#pragma once
// Colour of a grimoire key and marker.
#include <cstdint>

enum class ColorCode : uint8_t { Blue = 0, Yellow = 1, Orange = 2 };
