/*
 * Computes the points of a hanging curve between two ends, and eases a value toward a target one
 * time step per call. The curve is built by walking the straight line from p1 to p2 and lowering
 * each inner point along axis. The easing keeps nothing here: the caller must pass the same
 * velocity variable back on the next call.
 */
#include "core/MathfExtensions.h"

#include <algorithm>

#include <cmath>

namespace MathfExtensions {

float CosH(float x) { return (std::exp(x) + std::exp(-x)) / 2.0f; }

float CalculateCatenary(float a, float x) { return a * CosH(x / a); }

std::vector<engine::Vector3> GenerateCatenary(engine::Vector3 p1, engine::Vector3 p2, float tension, int nPoints,
                                              engine::Vector3 axis) {
    std::vector<engine::Vector3> out;
    if (nPoints <= 0) return out;
    out.push_back(p1);
    if (nPoints == 1) return out;
    float d = engine::Vector3::Distance(p1, p2);
    engine::Vector3 u = (p2 - p1).Normalized();
    // Tension is a divisor below, so zero or a non-finite value takes the straight line instead.
    if (tension != 0.0f && std::isfinite(tension)) {
        // Curve height at both ends; subtracting the height at h makes the sag 0 there and largest
        // halfway. With d = 10 and tension 5 it is about 7.72, the middle is 5, so the middle
        // point sags about 2.72.
        float sagTop = tension * CosH(d / (2.0f * tension));
        for (int k = 1; k <= nPoints - 2; ++k) {
            float h = d / static_cast<float>(nPoints - 1) * static_cast<float>(k);
            float sag = sagTop - tension * CosH((h - d / 2.0f) / tension);
            out.push_back(p1 + u * h - axis * sag);
        }
    } else {
        for (int k = 1; k <= nPoints - 2; ++k)
            out.push_back(p1 + u * (d / static_cast<float>(nPoints - 1) * static_cast<float>(k)));
    }
    out.push_back(p2);
    return out;
}

}  // namespace MathfExtensions

float MathfExtensions::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target from either side, or started on it. Output
    // then becomes the target and velocity 0, so the spring doesn't swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}
