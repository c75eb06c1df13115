/*
 * Projects a point on a line by dot products: a=(0,0,0), b=(2,0,0), value=(3,5,0) gives 6/4 = 1.5.
 */
#include "core/Vector3Extensions.h"

namespace Vector3Extensions {

float InverseLerp(engine::Vector3 value, engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 ab = b - a;
    float denom = engine::Vector3::Dot(ab, ab);
    if (denom == 0.0f) return 0.0f;
    return engine::Vector3::Dot(value - a, ab) / denom;
}

}  // namespace Vector3Extensions
