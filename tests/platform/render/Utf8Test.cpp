/*
 * Decodes a table of well-formed and malformed UTF-8 strings, then encodes single code points and
 * decodes them back.
 */
#include <gtest/gtest.h>

#include "platform/render/Utf8.h"

using render::Utf8;

TEST(Utf8Test, DecodesCharactersAndReplacesMalformedBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> cps;
    };
    // A sequence cut off by the end costs one U+FFFD per byte, while a complete but forbidden one,
    // such as the three-byte surrogate, gives just one.
    const Case cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"latin and hangul", "\xc3\xa7\xed\x95\x9c", {0xE7, 0xD55C}},
        {"four bytes", "\xf0\x9f\x98\x80", {0x1F600}},
        {"truncated at the end", "a\xed\x95", {'a', 0xFFFD, 0xFFFD}},
        {"stray continuation", "\x80z", {0xFFFD, 'z'}},
        {"overlong slash", "\xc0\xaf", {0xFFFD}},
        {"surrogate", "\xed\xa0\x80", {0xFFFD}},
        {"beyond U+10FFFF", "\xf7\xbf\xbf\xbf", {0xFFFD}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.cps) << c.name;
    for (char32_t cp : {char32_t{'x'}, char32_t{0xE7}, char32_t{0xD55C}, char32_t{0x1F600}})
        EXPECT_EQ(Utf8::Decode(Utf8::Encode(cp)), std::vector<char32_t>{cp});
}
