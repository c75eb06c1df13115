/*
 * Computes the points of a circle in the XZ plane, all at the centre's height.
 */
#include "core/GizmosExtentions.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace GizmosExtentions {

std::vector<engine::Vector3> DrawXZCircle(engine::Vector3 center, float radius, int segments) {
    std::vector<engine::Vector3> points;
    if (segments <= 0) return points;
    float step = 360.0f / static_cast<float>(segments);
    // The inclusive bound repeats the start at 360 degrees to close the loop: 4 segments give 0,
    // 90, 180, 270 and 360.
    for (int i = 0; i <= segments; ++i) {
        float a = step * static_cast<float>(i) * engine::Mathf::Deg2Rad;
        points.push_back(center + engine::Vector3(std::cos(a) * radius, 0.0f, std::sin(a) * radius));
    }
    return points;
}

}  // namespace GizmosExtentions
