/*
 * Parses fixed-width UTC timestamps and renders durations as short text. Parsing tries one layout
 * after another through a shared routine that checks length, separators, digits and ranges before
 * it builds a time. The duration overloads convert their argument to unsigned seconds and pass it
 * to the unsigned version, which does the splitting.
 */
#include "core/Formatter.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Reads `count` digits at pos; false if any is not a digit.
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
    // Checked before any read, so a short string fails instead of being indexed past its end.
    if (pos + count > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// "yyyy-MM-dd?HH:mm:ss" where ? is sep, then an exact tail.
bool Parse(std::string_view s, char sep, int fractionDigits, bool zulu, DateTime& out) {
    // The date and time take 19 characters; six fraction digits with their point make 26, and
    // three with a point and Z make 24.
    size_t expected = 19 + (fractionDigits > 0 ? 1 + static_cast<size_t>(fractionDigits) : 0) + (zulu ? 1 : 0);
    // The exact length makes the fixed positions below valid and rules out trailing text.
    if (s.size() != expected) return false;
    int y, mo, d, h, mi, se, frac = 0;
    if (!Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' || !Digits(s, 8, 2, d) ||
        s[10] != sep || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) || s[16] != ':' ||
        !Digits(s, 17, 2, se))
        return false;
    size_t pos = 19;
    if (fractionDigits > 0) {
        if (s[pos] != '.' || !Digits(s, pos + 1, static_cast<size_t>(fractionDigits), frac)) return false;
        pos += 1 + static_cast<size_t>(fractionDigits);
    }
    if (zulu && s[pos] != 'Z') return false;
    // Year 0000 and a leap second written as 60 are both rejected here.
    if (y < 1 || h > 23 || mi > 59 || se > 59) return false;
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                    std::chrono::day{static_cast<unsigned>(d)}};
    // Catches what the digit checks cannot, such as month 13 or 30 February.
    if (!ymd.ok()) return false;
    int micros = frac;
    // Scales the fraction to microseconds: .123 is read as 123 and becomes 123000.
    for (int i = fractionDigits; i < 6; ++i) micros *= 10;
    out = std::chrono::sys_days{ymd} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{se} +
          std::chrono::microseconds{micros};
    return true;
}

uint32_t FromFloat(float seconds) {
    // The negated comparison sends NaN to 0 along with zero and negative values.
    if (!(seconds > 0.0f)) return 0;
    // Converting a float beyond the target range is undefined, so large values, infinity included,
    // are capped first.
    if (seconds >= 4294967295.0f) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(seconds);
}

std::string Two(uint32_t v) {
    std::string s = std::to_string(v);
    if (v < 10) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

DateTime Formatter::ISOToDateTime(std::string_view isoDate) {
    DateTime t;
    // The four layouts have lengths 26, 24, 20 and 19, so at most one can match a given text.
    if (Parse(isoDate, ' ', 6, false, t) || Parse(isoDate, 'T', 3, true, t) || Parse(isoDate, 'T', 0, true, t) ||
        Parse(isoDate, ' ', 0, false, t))
        return t;
    throw std::runtime_error("Failed to parse DateTime");
}

std::string Formatter::DurationToClock(uint32_t seconds) {
    // For 3725 seconds this gives h 1, m 2 and s 5, shown as 1:02:05; 65 seconds shows as 1:05.
    uint32_t s = seconds % 60, m = (seconds % 3600) / 60, h = seconds / 3600;
    if (seconds < 3600) return std::to_string(m) + ":" + Two(s);
    return std::to_string(h) + ":" + Two(m) + ":" + Two(s);
}
std::string Formatter::DurationToClock(int32_t seconds) { return DurationToClock(static_cast<uint32_t>(seconds)); }
std::string Formatter::DurationToClock(float seconds) { return DurationToClock(FromFloat(seconds)); }

std::string Formatter::DurationToHumanReadable(uint32_t seconds) {
    // Two units at most are shown and the smaller ones are cut, not rounded: 90061 seconds is 1d
    // 1h, dropping one minute and one second.
    uint32_t d = seconds / 86400, h = (seconds % 86400) / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    if (seconds >= 86400) return std::to_string(d) + "d " + std::to_string(h) + "h";
    if (h != 0) return std::to_string(h) + "h " + std::to_string(m) + "m";
    if (m != 0) return std::to_string(m) + "m " + std::to_string(s) + "s";
    return std::to_string(s) + "s";
}
std::string Formatter::DurationToHumanReadable(int32_t seconds) {
    return DurationToHumanReadable(static_cast<uint32_t>(seconds));
}
std::string Formatter::DurationToHumanReadable(float seconds) { return DurationToHumanReadable(FromFloat(seconds)); }
