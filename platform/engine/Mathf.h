/*
 * Small float and int functions without state; the interpolation and wrapping ones build on Clamp
 * and Repeat.
 */
#pragma once
// Scalar helpers shared by the runtime and the client.
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline bool Approximately(float a, float b) {
    float m = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * m, 1.1754944e-37f * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Snapping within maxDelta stops an overshoot: from 9 towards 10 by 3 gives 10, not 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Shortest difference between two angles in degrees, in -180..180.
inline float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    // fmod keeps the sign of the difference, so negatives are lifted into 0..360 first. From 350
    // to 10, -340 becomes 20; from 10 to 350, 340 becomes -20 on the next line.
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// t clamped to 0..1, with 0..1 mapped smoothly (Hermite).
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// floor rounds down, so a negative t wraps upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs
// rounding at the ends.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    // One full cycle is there and back, hence twice the length: PingPong(5, 3) keeps t at 5 and
    // returns 3 - 2 = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

}  // namespace engine::Mathf
