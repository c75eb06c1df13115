#pragma once
#include "platform/engine/Vector3.h"

namespace Vector3Extensions {
// Position of value's projection on the line a (0) to b (1), not clamped; 0 when a == b.
float InverseLerp(engine::Vector3 value, engine::Vector3 a, engine::Vector3 b);
}  // namespace Vector3Extensions
