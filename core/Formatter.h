#pragma once
// Dates and durations as text.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Singleton.h"

// A UTC date and time with microsecond precision.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

class Formatter : public Singleton<Formatter> {
public:
    // Tries "yyyy-MM-dd HH:mm:ss.ffffff", "yyyy-MM-ddTHH:mm:ss.fffZ", "yyyy-MM-ddTHH:mm:ssZ",
    // "yyyy-MM-dd HH:mm:ss" in order (UTC); throws std::runtime_error("Failed to parse DateTime").
    static DateTime ISOToDateTime(std::string_view isoDate);
    // "m:ss" under an hour, else "h:mm:ss".
    static std::string DurationToClock(float seconds);
    static std::string DurationToClock(int32_t seconds);
    static std::string DurationToClock(uint32_t seconds);
    // "2d 5h", "3h 0m", "4m 9s", "9s".
    static std::string DurationToHumanReadable(float seconds);
    static std::string DurationToHumanReadable(int32_t seconds);
    static std::string DurationToHumanReadable(uint32_t seconds);
};
