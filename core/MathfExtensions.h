#pragma once
#include <vector>

#include "platform/engine/Vector3.h"

namespace MathfExtensions {
float CosH(float x);
// A critically damped spring from current toward target over about smoothTime seconds, never
// past the target; velocity carries the spring between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float CalculateCatenary(float a, float x);
// nPoints points from p1 to p2 sagging against axis by the catenary of tension; fewer than 2
// points give just p1 and p2 (p1 alone for 1, nothing for 0 or less).
std::vector<engine::Vector3> GenerateCatenary(engine::Vector3 p1, engine::Vector3 p2, float tension, int nPoints,
                                              engine::Vector3 axis);
}  // namespace MathfExtensions
