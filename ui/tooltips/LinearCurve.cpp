/*
 * Finds the first key at or after the given time and interpolates from the key before it.
 */
#include "ui/tooltips/LinearCurve.h"

#include <cmath>

float LinearCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Written as a negation so that a NaN time also gets the first value.
    if (!(time > keys.front().time)) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        if (!(span > 0)) return b.value;
        return a.value + (b.value - a.value) * (time - a.time) / span;
    }
    return keys.back().value;
}
