#include "meta/DeviceClock.h"

#include <algorithm>
#include <chrono>
#include <limits>

DateTime DeviceClock::Now() const {
    if (fixedNow) return *fixedNow;
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

int DeviceClock::SecondsUntil(const std::optional<DateTime>& at) {
    DeviceClock* clock = Instance();
    const DateTime now = clock ? clock->Now() : DateTime{};
    if (!at) return 0;
    const long long s = (*at - now).count() / 1000000;  // truncates toward zero
    // Far times (decades away) saturate instead of wrapping to a past time.
    return static_cast<int>(std::clamp<long long>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
