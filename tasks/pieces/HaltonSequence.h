#pragma once
// Well-spread pseudo-random points in the unit cube: the 3D Halton sequence in bases 2, 3 and
// 5, advanced incrementally.
#include <cstdint>

#include "platform/engine/Vector3.h"

class HaltonSequence {
public:
    engine::Vector3 currentPosition;  // each coordinate in [0, 1)
    int64_t base2 = 0;                // the point's index
    int64_t base3 = 0;                // the index in base 3, two bits per digit
    int64_t base5 = 0;                // the index in base 5, three bits per digit

    // The next point; returns the new index.
    int64_t Increment();
    // Back to the start, then a random number of increments (early points far more likely).
    void Reset();
};
