#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace render {

// UTF-8 helpers; malformed bytes decode as U+FFFD and never read past the end.
class Utf8 {
public:
    static std::vector<char32_t> Decode(std::string_view s);
    static std::string Encode(char32_t cp);
    // Byte length of the code point starting at s[i] (1 for a malformed byte).
    static size_t SequenceLength(std::string_view s, size_t i);
    static bool IsHangul(char32_t cp);
};

}  // namespace render
