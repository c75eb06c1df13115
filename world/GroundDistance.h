#pragma once
// Distance on the ground plane (x, z): how far apart two things stand, whatever their height.
#include <cmath>

#include "platform/engine/Vector3.h"

inline float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
