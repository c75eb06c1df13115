#pragma once
// The network clock: server milliseconds estimated from ping/pong. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace net {

// Monotonic milliseconds of this process (the client time sent in pings).
uint64_t LocalMillis();

class NetworkClock {
public:
    static constexpr size_t kSamples = 8;
    // A pong older than this is no use for the estimate.
    static constexpr uint64_t kMaxRoundTripMs = 60000;
    // Times at or above 2^53 ms (285,000 years) are not clock readings; they also stay exact as doubles.
    static constexpr uint64_t kMaxTimeMs = uint64_t{1} << 53;

    // One pong: the echoed send time, the local receive time and the server's time.
    // Returns the round trip in ms, or a negative value when the sample was implausible and dropped
    // (sent after it was received, a round trip above kMaxRoundTripMs, a time at or above kMaxTimeMs).
    double AddSample(uint64_t sentAt, uint64_t receivedAt, uint64_t serverTime);
    // Network time at local time `localNow`; 0 before the first sample and when the estimate is
    // below zero, saturated at kMaxTimeMs.
    uint64_t TimeAt(uint64_t localNow) const;
    uint64_t Now() const { return TimeAt(LocalMillis()); }
    bool HasSample() const { return !samples_.empty(); }
    void Reset() { samples_.clear(); }

private:
    struct Sample {
        uint64_t rtt;
        int64_t offset;  // server minus local, both below kMaxTimeMs, so no overflow
    };
    std::deque<Sample> samples_;
};

}  // namespace net
