/*
 * Converts a colour code into four float channels, either through a lower-case name table or digit
 * by digit after '#'. A code that fails its check yields nullopt, which keeps a bad code distinct
 * from black.
 */
#include "meta/HtmlColor.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace {

// The -1 for a non-hex character lets the parser reject the code before any channel arithmetic
// uses it.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::pair<std::string_view, std::array<float, 4>> kNames[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 0.627f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"maroon", {0.502f, 0, 0, 1}},
    {"green", {0, 0.502f, 0, 1}},
    {"olive", {0.502f, 0.502f, 0, 1}},
    {"navy", {0, 0, 0.502f, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
};

}  // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view code) {
    if (code.empty()) return std::nullopt;
    if (code.front() != '#') {
        // The table is lower case, so a lowered copy makes the match ignore case. The unsigned
        // char cast matters because tolower is undefined for negative char values.
        std::string lower(code);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [name, v] : kNames)
            if (name == lower) return engine::Color{v[0], v[1], v[2], v[3]};
        return std::nullopt;
    }
    const std::string_view digits = code.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    for (char c : digits)
        if (Hex(c) < 0) return std::nullopt;
    const bool shortForm = n <= 4;
    auto channel = [&](size_t i) -> float {
        // Multiplying by 17 repeats the digit: '8' gives 136, the same as "88" (8 * 16 + 8).
        if (shortForm) return static_cast<float>(Hex(digits[i]) * 17) / 255.0f;
        return static_cast<float>(Hex(digits[2 * i]) * 16 + Hex(digits[2 * i + 1])) / 255.0f;
    };
    const size_t channels = shortForm ? n : n / 2;
    // Without an alpha digit channel(3) is not evaluated, as it would index past the end.
    return engine::Color{channel(0), channel(1), channel(2), channels == 4 ? channel(3) : 1.0f};
}
