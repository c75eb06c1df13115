#pragma once
// Pointer paths around a dial for the knob and wheel games.
#include <cmath>

#include "platform/engine/Vector2.h"
#include "tests/support/TaskBench.h"

namespace spintest {

// The point at `degrees` clockwise from straight up, `radius` from the centre.
inline engine::Vector2 OnCircle(engine::Vector2 centre, float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)};
}

// Moves the held pointer from `from` degrees by `by` degrees (negative: counter-clockwise) in
// steps of at most 10 degrees; returns where it ended.
inline float Circle(taskbench::TaskBench& bench, engine::Vector2 centre, float radius, float from, float by) {
    const int steps = static_cast<int>(std::ceil(std::fabs(by) / 10.0f));
    for (int i = 1; i <= steps; ++i) bench.MoveTo(OnCircle(centre, radius, from + by * i / static_cast<float>(steps)));
    return from + by;
}

}  // namespace spintest
