/*
 * Encodes and decodes percent escapes byte by byte, without regard to character sets, so a
 * multi-byte character becomes several escapes.
 */
#include "platform/web/HttpEscape.h"

namespace web {
namespace {

// Explicit ranges keep the result independent of the locale, unlike isalnum.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlEscape(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so bytes from 0x80 up index the hex table correctly: 0xE9 gives "%E9".
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string FormEscape(std::string_view text) { return UrlEscape(text); }

std::string UrlUnescape(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Two characters must follow, so the "%" in "a%4" is copied as it stands.
        if (c == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>((hi << 4) | lo);
                i += 2;
                continue;
            }
        }
        // A plus decoded from %2B never gets here, so it stays a plus.
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

}  // namespace web
