#pragma once
// Steps an engine in even frames so tweens can be sampled at given times.
#include "platform/engine/Engine.h"

namespace tweentest {

inline constexpr float kFrame = 0.01f;

// Advances about `seconds` in frames of kFrame.
inline void Advance(engine::Engine& e, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) e.Step(kFrame);
}

}  // namespace tweentest
