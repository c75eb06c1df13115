#pragma once
// Whole seconds on a countdown. Every timer that shows or compares a time left turns it into a
// count here, so that a time far away (or not a number) still fits the int it is shown as.
#include <cstdint>

namespace Countdown {

// No countdown shows more than this (about eleven and a half days).
inline constexpr int kMaxSeconds = 1000000;

// ceil((end - now) / 1000) for match times in milliseconds; 0 once now has reached end.
int SecondsUntil(uint64_t end, uint64_t now);
// Seconds left, rounded up or down; 0 for none, a negative time or NaN.
int CeilSeconds(double seconds);
int FloorSeconds(double seconds);

}  // namespace Countdown
