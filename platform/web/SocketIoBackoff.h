#pragma once
// Reconnection delays: min * 2^attempt with +-factor jitter, capped at max.
#include <chrono>
#include <cstdint>

namespace web {

class SocketIoBackoff {
public:
    SocketIoBackoff(std::chrono::milliseconds min, std::chrono::milliseconds max, double factor);
    // The next delay for a uniform random value in [0, 1); counts one attempt.
    std::chrono::milliseconds Next(double random01);
    void Reset() { attempts_ = 0; }
    uint32_t Attempts() const { return attempts_; }

private:
    double min_;
    double max_;
    double factor_;
    uint32_t attempts_ = 0;
};

}  // namespace web
