#pragma once
// Reads an HTML colour: "#" with 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA;
// opaque without alpha) or a basic colour name.
#include <optional>
#include <string_view>

#include "platform/engine/Color.h"

std::optional<engine::Color> ParseHtmlColor(std::string_view code);
