/*
 * Computes growing reconnection delays from an attempt counter that runs until Reset, with one
 * random number giving both the size and the direction of the jitter.
 */
#include "platform/web/SocketIoBackoff.h"

#include <algorithm>
#include <cmath>

namespace web {

SocketIoBackoff::SocketIoBackoff(std::chrono::milliseconds min, std::chrono::milliseconds max, double factor)
    : min_(static_cast<double>(std::max<int64_t>(0, min.count()))),
      max_(static_cast<double>(std::max<int64_t>(min.count(), max.count()))),
      factor_(std::clamp(factor, 0.0, 1.0)) {}

std::chrono::milliseconds SocketIoBackoff::Next(double random01) {
    random01 = std::clamp(random01, 0.0, 0.999999);
    // Exponent capped so the product stays finite; the cap below applies anyway.
    double ms = min_ * std::pow(2.0, static_cast<double>(std::min<uint32_t>(attempts_, 40)));
    if (attempts_ < UINT32_MAX) ++attempts_;
    if (factor_ > 0) {
        const double deviation = std::floor(random01 * factor_ * ms);
        // With min 1000, factor 0.5, two earlier attempts and random01 0.25, ms is 4000 and
        // deviation 500; floor(2.5) is even, so the delay is 3500.
        ms = (static_cast<int>(std::floor(random01 * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
    }
    ms = std::clamp(ms, 0.0, max_);
    return std::chrono::milliseconds(static_cast<int64_t>(ms));
}

}  // namespace web
