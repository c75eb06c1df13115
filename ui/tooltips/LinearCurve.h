#pragma once
// A curve through keys (time, value), linear between keys and flat beyond the ends.
#include <vector>

struct LinearCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    // Keys in ascending time; an empty curve evaluates to 0.
    std::vector<Key> keys;

    float Evaluate(float time) const;
};
