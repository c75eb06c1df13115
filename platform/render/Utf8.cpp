/*
 * Converts between UTF-8 bytes and code points. Decode steps through the string by SequenceLength,
 * which returns 1 for anything malformed, so decoding moves on by at least one byte and picks up
 * again at the next one.
 */
#include "platform/render/Utf8.h"

namespace render {

size_t Utf8::SequenceLength(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 110 two, 1110 three, 11110 four. A stray
    // continuation byte falls through to 1.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

std::vector<char32_t> Utf8::Decode(std::string_view s) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so this is enough room.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        size_t n = SequenceLength(s, i);
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        if (n == 1) {
            cp = c < 0x80 ? c : 0xFFFD;
        } else {
            // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2 to 4. E2 82
            // AC gives 2, then 0x82, then 0x20AC.
            cp = c & (0x7F >> n);
            for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            static constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
            // Overlong forms, surrogates and values past U+10FFFF are not characters.
            if (cp < kMinForLength[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Values above 0x10FFFF give an empty string.
std::string Utf8::Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool Utf8::IsHangul(char32_t cp) {
    // Jamo, compatibility Jamo and the syllable block.
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF);
}

}  // namespace render
