/*
 * Builds ray casters over flat rectangles. Caster's returned function keeps its own copy of the
 * boxes, clips a ray against the x and z extents of each box in turn, and answers with the nearest
 * entry point, or with nothing when no box is met within maxDistance.
 */
#pragma once
// Test equipment: rays on the ground against axis-aligned boxes (x, z), standing in for the
// physics queries of the field of view.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "world/FieldOfView3D.h"

namespace boxrays {

struct Box {
    float x0, z0, x1, z1;
};

inline FieldOfView3D::RayCaster Caster(std::vector<Box> boxes) {
    return [boxes](engine::Vector3 o, engine::Vector3 d, float maxDistance) -> std::optional<FieldOfView3D::RayHit> {
        std::optional<float> best;
        for (const Box& b : boxes) {
            float tmin = 0, tmax = maxDistance;
            bool miss = false;
            for (int axis = 0; axis < 2 && !miss; ++axis) {
                const float origin = axis == 0 ? o.x : o.z, dir = axis == 0 ? d.x : d.z;
                const float lo = axis == 0 ? b.x0 : b.z0, hi = axis == 0 ? b.x1 : b.z1;
                // A ray parallel to this pair of faces cannot be divided by dir; it stays between
                // them or outside them for its whole length.
                if (std::fabs(dir) < 1e-7f) {
                    miss = origin < lo || origin > hi;
                    continue;
                }
                float t0 = (lo - origin) / dir, t1 = (hi - origin) / dir;
                if (t0 > t1) std::swap(t0, t1);
                // tmin starts at 0, so an origin inside a box hits at distance 0. From x 0 along
                // +x, a box over x 2..4 gives 2..4 and a hit at 2.
                tmin = std::max(tmin, t0);
                tmax = std::min(tmax, t1);
                miss = tmin > tmax;
            }
            if (!miss && (!best || tmin < *best)) best = tmin;
        }
        if (!best) return std::nullopt;
        return FieldOfView3D::RayHit{o + d * *best, *best};
    };
}

}  // namespace boxrays
