/*
 * Validates the characters of a number first, then parses it as a double and truncates.
 */
#include "core/IntExtensions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace IntExtensions {

int32_t ParseStringValue(std::string_view text) {
    bool digit = false, dot = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !dot)
            dot = true;
        else
            return 0;
    }
    // Rejects empty text and a lone point, so the string is not empty below.
    if (!digit) return 0;
    double v = 0.0;
    std::string s(text);
    // Gives the point digits on both sides: "5." becomes "5" and ".5" becomes "0.5".
    if (s.back() == '.') s.pop_back();
    if (s.front() == '.') s.insert(s.begin(), '0');
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return 0;
    // Keeps the cast in range; 2147483647.9 still passes and truncates to 2147483647.
    if (v >= 2147483648.0) return 0;
    return static_cast<int32_t>(v);
}

}  // namespace IntExtensions
