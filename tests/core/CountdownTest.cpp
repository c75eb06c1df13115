// Whole seconds left on a countdown: rounded as the timers show them, and bounded however far
// ahead the time lies (a time from the match server can be anything the wire holds).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/Countdown.h"

namespace {

constexpr uint64_t kEnd = std::numeric_limits<uint64_t>::max();
constexpr int kMax = Countdown::kMaxSeconds;

// Both times are unsigned milliseconds, so an end already behind now must give 0 without a plain
// subtraction: 7000 - 9000 would wrap round to a huge value.
TEST(Countdown, MatchTimesRoundUpToWholeSecondsAndStopAtTheBound) {
    struct Case {
        uint64_t end, now;
        int seconds;
    };
    // A started second counts in full, so 1001 ms gives 2. The kEnd row also rules out rounding by
    // adding 999 before dividing, which would overflow. One millisecond past 1000 * kMax would
    // round to kMax + 1 and is held at kMax.
    const Case cases[] = {{1, 0, 1},
                          {1000, 0, 1},
                          {1001, 0, 2},
                          {60000, 0, 60},
                          {7000, 7000, 0},
                          {7000, 9000, 0},
                          {kEnd, 0, kMax},
                          {kEnd, kEnd - 1, 1},
                          {0, kEnd, 0},
                          {10000000000000000ull + 5, 5, kMax},
                          {1000ull * kMax, 0, kMax},
                          {1000ull * kMax + 1, 0, kMax}};
    for (const auto& c : cases) EXPECT_EQ(Countdown::SecondsUntil(c.end, c.now), c.seconds) << c.end << " " << c.now;
}

TEST(Countdown, SecondsLeftAreNeverNegativeNorBeyondTheBound) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        int up, down;
    };
    // NaN compares false with everything, so it needs its own way to 0. Values such as 1e16 do not
    // fit an int, and converting them before bounding them is undefined behaviour.
    const Case cases[] = {{0.0, 0, 0}, {0.2, 1, 0},       {1.0, 1, 1},  {59.5, 60, 59},     {-3.5, 0, 0},
                          {nan, 0, 0}, {inf, kMax, kMax}, {-inf, 0, 0}, {1e16, kMax, kMax}, {3.4e38, kMax, kMax}};
    for (const auto& c : cases) {
        EXPECT_EQ(Countdown::CeilSeconds(c.seconds), c.up) << c.seconds;
        EXPECT_EQ(Countdown::FloorSeconds(c.seconds), c.down) << c.seconds;
    }
}

}  // namespace
