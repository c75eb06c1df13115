#pragma once
#include <vector>

#include "platform/engine/Vector3.h"

namespace GizmosExtentions {
// Development view: the segments of a horizontal circle starting at center + (radius, 0, 0),
// stepping 360 / segments degrees (segments + 1 points; nothing for segments <= 0). There is
// no development view in the client, so only the points are produced.
std::vector<engine::Vector3> DrawXZCircle(engine::Vector3 center, float radius, int segments);
}  // namespace GizmosExtentions
