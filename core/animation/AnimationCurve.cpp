/*
 * Cleans and sorts the keys when they are set, so that evaluation can binary-search them and blend
 * the two neighbours linearly.
 */
#include "core/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve() : keys_{{0, 0}, {1, 1}} {}

AnimationCurve::AnimationCurve(std::vector<Key> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Key> keys) {
    // Non-finite keys would poison every value read from the curve.
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [](const Key& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); }),
               keys.end());
    // Stable, so keys with equal times keep their given order and form a step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Written as a negation so that a NaN time also returns the first value instead of reaching
    // the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave time strictly between the first and last key, so next is neither
    // begin nor end.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

tween::EaseCurve AnimationCurve::AsEase() const {
    // The ease owns a copy, so it can outlive this curve and ignores later key changes.
    AnimationCurve copy = *this;
    return [copy](float t) { return copy.Evaluate(t * copy.Length()); };
}
