#pragma once

#include <algorithm>

#include "platform/engine/Vector3.h"

namespace render {

// An axis-aligned box: centre and full size.
struct Bounds {
    engine::Vector3 center{};
    engine::Vector3 size{};

    engine::Vector3 Min() const { return center - size * 0.5f; }
    engine::Vector3 Max() const { return center + size * 0.5f; }
    static Bounds FromMinMax(engine::Vector3 min, engine::Vector3 max) { return {(min + max) * 0.5f, max - min}; }
    // Grows to hold the other box as well.
    void Encapsulate(const Bounds& other) {
        engine::Vector3 a = Min(), b = Max(), c = other.Min(), d = other.Max();
        *this = FromMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                           {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace render
