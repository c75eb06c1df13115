/*
 * Turns times into whole seconds from 0 to kMaxSeconds, checking the range before each cast to
 * int.
 */
#include "core/Countdown.h"

#include <cmath>

namespace Countdown {

int SecondsUntil(uint64_t end, uint64_t now) {
    if (now >= end) return 0;
    const uint64_t ms = end - now;
    // Rounds up without adding to ms, which could wrap: 1001 ms gives 2.
    const uint64_t seconds = ms / 1000 + (ms % 1000 != 0 ? 1 : 0);
    return seconds > static_cast<uint64_t>(kMaxSeconds) ? kMaxSeconds : static_cast<int>(seconds);
}

namespace {
int Bounded(double rounded) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(rounded > 0.0)) return 0;
    if (rounded >= static_cast<double>(kMaxSeconds)) return kMaxSeconds;
    return static_cast<int>(rounded);
}
}  // namespace

int CeilSeconds(double seconds) { return Bounded(std::ceil(seconds)); }

int FloorSeconds(double seconds) { return Bounded(std::floor(seconds)); }

}  // namespace Countdown
