/*
 * Evaluate finds the first key at or after t and mixes it with the one before; no keys give white.
 * Nothing here sorts the keys, so whoever fills them must keep their times rising.
 */
#pragma once
// Colour keys along 0..1, blended linearly between neighbours; clamped at both ends.
#include <algorithm>
#include <vector>

#include "platform/engine/Color.h"

struct ColorGradient {
    struct Key {
        float time = 0;
        engine::Color color{1, 1, 1, 1};
    };
    std::vector<Key> keys;  // in rising time

    engine::Color Evaluate(float t) const {
        if (keys.empty()) return {1, 1, 1, 1};
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // With keys at 0, 0.5 and 1, t = 0.75 passes 0.5 and stops at 1, so f is 0.25 / 0.5 =
            // 0.5.
            if (t > b.time) continue;
            const float span = b.time - a.time;
            const float f = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
            return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                    a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
        }
        return keys.back().color;
    }
};
