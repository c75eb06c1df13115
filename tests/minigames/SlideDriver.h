#pragma once
// Drives the swipe piece of a slide mini-game in the task bench: tap it onto its track, then
// swipe it from the track's start to its end in a given time.
#include <gtest/gtest.h>

#include "tasks/slide/HUDCardSlide.h"
#include "tests/support/TaskBench.h"

namespace slidedriver {

inline engine::Vector2 At(const HUDCardSlide& piece) {
    auto p = piece.GetTransform().Position();
    return {p.x, p.y};
}

// Taps the piece and waits until it rests on the start of its track.
inline void Pick(taskbench::TaskBench& bench, const HUDCardSlide& piece) {
    bench.Click(At(piece));
    ASSERT_TRUE(bench.StepUntil([&] { return piece.lastState == HUDCardSlideFlags::Sliding; }, 10));
}

// Swipes from the track's start to its end over `seconds`, then lifts the finger.
inline void Swipe(taskbench::TaskBench& bench, const HUDCardSlide& piece, float seconds) {
    const auto s = piece.SlideStart(), e = piece.SlideEnd();
    const engine::Vector2 from{s.x, s.y}, to{e.x, s.y};
    bench.Press(from);
    const int moves = 10;
    for (int i = 1; i <= moves; ++i) {
        bench.MoveTo(from + (to - from) * (static_cast<float>(i) / moves));
        bench.StepFor(seconds / moves - 1.0f / 60);
    }
    bench.Release(to);
}

}  // namespace slidedriver
