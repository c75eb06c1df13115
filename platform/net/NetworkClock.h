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

  // One pong: the echoed send time, the local receive time and the server's time.
  // Returns the round trip in ms, or a negative value when the sample was dropped.
  double AddSample(uint64_t sentAt, uint64_t receivedAt, uint64_t serverTime);
  // Network time at local time `localNow`; 0 before the first sample.
  uint64_t TimeAt(uint64_t localNow) const;
  uint64_t Now() const { return TimeAt(LocalMillis()); }
  bool HasSample() const { return !samples_.empty(); }
  void Reset() { samples_.clear(); }

 private:
  struct Sample {
    uint64_t rtt;
    int64_t offset;
  };
  std::deque<Sample> samples_;
};

}  // namespace net
