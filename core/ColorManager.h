#pragma once
// Colours from hexadecimal.
#include <cstdint>
#include <string_view>

#include "core/Singleton.h"
#include "platform/engine/Color.h"

class ColorManager : public Singleton<ColorManager> {
public:
    // Removes every "0x" and "#", then RRGGBB or RRGGBBAA. Throws std::invalid_argument for fewer
    // than six digits or a non-hexadecimal digit.
    static engine::Color FromHex(std::string_view hexColor);
    // 0xRRGGBBAA.
    static engine::Color FromHex(uint32_t hexColor);
};
