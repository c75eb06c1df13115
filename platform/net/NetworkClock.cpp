/*
 * Estimates server time from ping round trips. A query adds to the local time the offset of the
 * quickest sample held, because a short trip leaves the least room for error.
 */
#include "platform/net/NetworkClock.h"

#include <chrono>

namespace net {

uint64_t LocalMillis() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double NetworkClock::AddSample(uint64_t sentAt, uint64_t receivedAt, uint64_t serverTime) {
    if (sentAt > receivedAt || receivedAt >= kMaxTimeMs || serverTime >= kMaxTimeMs) return -1;
    uint64_t rtt = receivedAt - sentAt;
    if (rtt > kMaxRoundTripMs) return -1;
    // Every term is below 2^53, so the signed arithmetic cannot overflow.
    int64_t offset =
        static_cast<int64_t>(serverTime) + static_cast<int64_t>(rtt / 2) - static_cast<int64_t>(receivedAt);
    // Sent at 1000, received at 1100, server at 5000: rtt is 100 and offset is 5000 + 50 - 1100 =
    // 3950, so local 1200 reads as 5150.
    samples_.push_back(Sample{rtt, offset});
    if (samples_.size() > kSamples) samples_.pop_front();
    return static_cast<double>(rtt);
}

uint64_t NetworkClock::TimeAt(uint64_t localNow) const {
    if (samples_.empty()) return 0;
    const Sample* best = &samples_.front();
    for (const auto& s : samples_)
        if (s.rtt <= best->rtt) best = &s;  // the newest of the fastest
    // Clamped before the cast, so that the sum below stays inside int64_t.
    if (localNow >= kMaxTimeMs) localNow = kMaxTimeMs;
    int64_t t = static_cast<int64_t>(localNow) + best->offset;  // |offset| < 2^53
    if (t < 0) return 0;
    return static_cast<uint64_t>(t) >= kMaxTimeMs ? kMaxTimeMs : static_cast<uint64_t>(t);
}

}  // namespace net
