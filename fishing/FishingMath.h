#pragma once
// Helpers of the fishing world: game time, random ranges, turns about the vertical axis and capped
// rotations.
#include <algorithm>
#include <cmath>

#include "core/MathfExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Vector3.h"

namespace FishingMath {

inline float GameNow() {
    auto* e = engine::Engine::CurrentOrNull();
    return e ? e->GetTime().GameTime() : 0.0f;
}

inline float FrameDelta() {
    auto* e = engine::Engine::CurrentOrNull();
    return e ? e->GetTime().DeltaTime() : 0.0f;
}

inline float RandomRange(float min, float max) {
    auto* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRandom().Range(min, max) : min;
}

// A whole number in [min, maxExclusive).
inline int RandomInt(int min, int maxExclusive) {
    auto* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRandom().Range(min, maxExclusive) : min;
}

inline engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

// v turned by degrees about the vertical axis.
inline engine::Vector3 TurnY(engine::Vector3 v, float degrees) {
    return engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()) * v;
}

// Angle between two directions, in degrees; 0 when either is zero.
inline float AngleDegrees(engine::Vector3 a, engine::Vector3 b) {
    const float m = a.Magnitude() * b.Magnitude();
    if (m < 1e-10f) return 0;
    return std::acos(std::clamp(engine::Vector3::Dot(a, b) / m, -1.0f, 1.0f)) * 57.29578f;
}

// from turned towards to by at most maxDegrees.
inline engine::Quaternion RotateTowards(engine::Quaternion from, engine::Quaternion to, float maxDegrees) {
    const float angle = engine::Quaternion::Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-6f) return to;
    return engine::Quaternion::Slerp(from, to, maxDegrees / angle);
}

// The critically damped spring of each axis.
inline engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                  float smoothTime, float dt) {
    return {MathfExtensions::SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            MathfExtensions::SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            MathfExtensions::SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

// The swing of a hooked fish around centre at time t: along the line towards the player and across it.
inline engine::Vector3 HookedSwingTarget(engine::Vector3 centre, engine::Vector3 towardsPlayer, float t,
                                         float alongForce, float alongAmplitude, float acrossForce,
                                         float acrossAmplitude) {
    const engine::Vector3 d = towardsPlayer.Normalized();
    return centre + d * (std::sin(t * alongForce) * alongAmplitude) +
           TurnY(d, -90) * (std::sin(t * acrossForce) * acrossAmplitude);
}

}  // namespace FishingMath
