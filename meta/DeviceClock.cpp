#include "meta/DeviceClock.h"

#include <chrono>

DateTime DeviceClock::Now() const {
    if (fixedNow) return *fixedNow;
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

int DeviceClock::SecondsUntil(const std::optional<DateTime>& at) {
    DeviceClock* clock = Instance();
    const DateTime now = clock ? clock->Now() : DateTime{};
    if (!at) return 0;
    const auto us = (*at - now).count();
    return static_cast<int>(us / 1000000);  // truncates toward zero
}
