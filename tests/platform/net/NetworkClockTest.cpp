/*
 * Checks how NetworkClock turns ping samples into an estimate of server time, and which samples it
 * refuses. An accepted sample returns its round trip, a refused one returns a negative value and
 * changes nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/net/NetworkClock.h"

namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

struct ClockCase {
    const char* name;
    uint64_t sentAt, receivedAt, serverTime;
    double rtt;  // -1: dropped
    uint64_t localNow;
    uint64_t expected;  // TimeAt(localNow) after the sample
};

TEST(NetworkClock, SamplesFromTheWireAreCheckedAndTheEstimateNeverOverflows) {
    // The estimate adds half the round trip to the server time. In the first row server time is
    // 5000 + 100 / 2 = 5050 at local 1100, so local 1200 gives 5150. Without an accepted sample
    // the estimate is 0.
    const ClockCase cases[] = {
        {"ordinary pong", 1000, 1100, 5000, 100, 1200, 5150},
        {"server behind the local clock", 5000, 5100, 0, 100, 5100, 50},
        {"estimate before zero is zero", 5000, 5100, 0, 100, 0, 0},
        {"server time 2^63", 0, 10, uint64_t{1} << 63, -1, 10, 0},
        {"server time at the top", 0, 10, kMax, -1, 10, 0},
        {"sent after received", 200, 100, 5000, -1, 100, 0},
        {"round trip of days", 0, 1000000000, 5000, -1, 1000000000, 0},
        {"received at the top", 0, kMax, 5000, -1, kMax, 0},
        {"local time at the top saturates", 1000, 1100, 5000, 100, kMax, net::NetworkClock::kMaxTimeMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net::NetworkClock clock;
        EXPECT_EQ(clock.AddSample(c.sentAt, c.receivedAt, c.serverTime), c.rtt);
        EXPECT_EQ(clock.HasSample(), c.rtt >= 0);
        EXPECT_EQ(clock.TimeAt(c.localNow), c.expected);
    }
}

TEST(NetworkClock, ADroppedSampleLeavesTheEstimateAsItWas) {
    net::NetworkClock clock;
    ASSERT_EQ(clock.AddSample(1000, 1100, 5000), 100);
    EXPECT_LT(clock.AddSample(0, 1, uint64_t{1} << 63), 0);
    EXPECT_LT(clock.AddSample(0, 1, kMax), 0);
    // Still the estimate from the first sample.
    EXPECT_EQ(clock.TimeAt(1200), 5150u);
}

}  // namespace
