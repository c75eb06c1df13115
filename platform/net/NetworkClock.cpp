#include "platform/net/NetworkClock.h"

#include <chrono>

namespace net {

uint64_t LocalMillis() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double NetworkClock::AddSample(uint64_t sentAt, uint64_t receivedAt, uint64_t serverTime) {
  if (sentAt > receivedAt) return -1;
  uint64_t rtt = receivedAt - sentAt;
  int64_t offset = static_cast<int64_t>(serverTime + rtt / 2) - static_cast<int64_t>(receivedAt);
  samples_.push_back(Sample{rtt, offset});
  if (samples_.size() > kSamples) samples_.pop_front();
  return static_cast<double>(rtt);
}

uint64_t NetworkClock::TimeAt(uint64_t localNow) const {
  if (samples_.empty()) return 0;
  const Sample* best = &samples_.front();
  for (const auto& s : samples_)
    if (s.rtt <= best->rtt) best = &s;  // the newest of the fastest
  int64_t t = static_cast<int64_t>(localNow) + best->offset;
  return t < 0 ? 0 : static_cast<uint64_t>(t);
}

}  // namespace net
