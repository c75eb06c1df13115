#pragma once
// A curve of (time, value) keys, linear between keys and flat outside them. As an ease its time
// axis from 0 to the last key spans the tween and its value is the progress.
#include <vector>

#include "platform/tween/Ease.h"

class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    // (0, 0) to (1, 1).
    AnimationCurve();
    explicit AnimationCurve(std::vector<Key> keys);

    static AnimationCurve Linear() { return AnimationCurve(); }

    // Keys sorted by time.
    const std::vector<Key>& Keys() const { return keys_; }
    void SetKeys(std::vector<Key> keys);

    // 0 without keys.
    float Evaluate(float time) const;
    // Time of the last key (0 without keys).
    float Length() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    // Maps a tween's progress 0..1 onto the curve's span from 0 to its last key.
    tween::EaseCurve AsEase() const;

private:
    std::vector<Key> keys_;
};
