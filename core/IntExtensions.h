#pragma once
#include <cstdint>
#include <string_view>

namespace IntExtensions {
// Digits with an optional decimal point (no sign, spaces or separators), truncated; anything
// else (or out of range) gives 0.
int32_t ParseStringValue(std::string_view text);
}  // namespace IntExtensions
