#pragma once
// The device's current time for countdowns and due times; tests set it by hand.
#include <optional>

#include "core/Formatter.h"
#include "core/Singleton.h"

class DeviceClock : public Singleton<DeviceClock> {
public:
    DateTime Now() const;
    // A fixed time instead of the system clock (none: back to the system clock).
    void Set(std::optional<DateTime> fixed) { fixedNow = fixed; }
    void Advance(std::chrono::microseconds by) {
        if (fixedNow) *fixedNow += by;
    }
    // Whole seconds from now to the time, truncated toward zero and held within int; 0 when there
    // is no time.
    static int SecondsUntil(const std::optional<DateTime>& at);

private:
    std::optional<DateTime> fixedNow;
};
