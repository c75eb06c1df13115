/*
 * Turns hexadecimal colours, given as text or as one packed integer, into channels between 0 and 1
 * by dividing each byte by 255.
 */
#include "core/ColorManager.h"

#include <stdexcept>
#include <string>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must make sure that pos + 1 is still inside the string; "80" gives 128 / 255, about
// 0.502.
float Byte(const std::string& s, size_t pos) {
    int hi = HexDigit(s[pos]), lo = HexDigit(s[pos + 1]);
    if (hi < 0 || lo < 0) throw std::invalid_argument("Not a hexadecimal colour: \"" + s + "\"");
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

void EraseAll(std::string& s, std::string_view what) {
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p)) s.erase(p, what.size());
}
}  // namespace

engine::Color ColorManager::FromHex(std::string_view hexColor) {
    std::string s(hexColor);
    EraseAll(s, "0x");
    EraseAll(s, "#");
    if (s.size() < 6) throw std::invalid_argument("Not a hexadecimal colour: \"" + std::string(hexColor) + "\"");
    // Alpha is read only when exactly eight digits remain; any other accepted length gives 1.
    float a = s.size() == 8 ? Byte(s, 6) : 1.0f;
    return {Byte(s, 0), Byte(s, 2), Byte(s, 4), a};
}

engine::Color ColorManager::FromHex(uint32_t hexColor) {
    return {((hexColor >> 24) & 0xFF) / 255.0f, ((hexColor >> 16) & 0xFF) / 255.0f, ((hexColor >> 8) & 0xFF) / 255.0f,
            (hexColor & 0xFF) / 255.0f};
}
