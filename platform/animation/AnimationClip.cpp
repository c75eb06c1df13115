/*
 * Samples keyframe curves, maps property names to enum values and puts clip data into the order
 * that sampling needs. Evaluate searches by bisection, so Normalise has to run on unsorted keys
 * first.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace animation {

float TransformCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. Between the first and last keys it has a neighbour
    // before it: keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.25 = 2.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

void AnimationClip::Normalise() {
    // Comes first because std::clamp needs its upper bound to be no less than 0.
    if (!std::isfinite(length) || length < 0) length = 0;
    auto clampTime = [&](float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, length) : 0.0f; };
    for (auto& e : events) e.time = clampTime(e.time);
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    for (auto& c : curves) {
        for (auto& k : c.keys) {
            k.time = clampTime(k.time);
            if (!std::isfinite(k.value)) k.value = 0;
        }
        // Clamping can give several keys the same time; the stable sort keeps those in their given
        // order.
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }
}

bool ParseCurveProperty(const std::string& name, CurveProperty& out) {
    static constexpr struct {
        const char* name;
        CurveProperty p;
    } kNames[] = {
        {"localPosition.x", CurveProperty::PositionX}, {"localPosition.y", CurveProperty::PositionY},
        {"localPosition.z", CurveProperty::PositionZ}, {"localEulerAngles.x", CurveProperty::EulerX},
        {"localEulerAngles.y", CurveProperty::EulerY}, {"localEulerAngles.z", CurveProperty::EulerZ},
        {"localScale.x", CurveProperty::ScaleX},       {"localScale.y", CurveProperty::ScaleY},
        {"localScale.z", CurveProperty::ScaleZ},
    };
    // The match is exact and case-sensitive, and out keeps its value when nothing matches.
    for (const auto& n : kNames)
        if (name == n.name) {
            out = n.p;
            return true;
        }
    return false;
}

}  // namespace animation
