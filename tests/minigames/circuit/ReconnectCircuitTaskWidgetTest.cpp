/*
 * Tests the circuit board puzzle, in which a board is slid sideways until its pins line up with
 * the targets and is then pushed down to connect. Open seeds the generator before opening the
 * widget, so a seed fixes the row under test, and Play performs the whole gesture in small pointer
 * moves. The horizontal step has to finish before the downward one, and both tests that drag the
 * board keep to that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "minigames/circuit/CircuitTemplates.h"
#include "minigames/circuit/ReconnectCircuitTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct CircuitFixture : ::testing::Test {
    taskbench::TaskBench bench{CircuitTemplates::Register};
    ReconnectCircuitTaskWidget* w = nullptr;

    // May be called again within one test, as the seed loop does after hiding the widget. The
    // ASSERT ends this helper alone, not the test that called it.
    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<ReconnectCircuitTaskWidget>("ReconnectCircuitTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    Vector2 Board() const {
        auto p = w->circuit->GetTransform().Position();
        return {p.x, p.y};
    }
    float AnchoredY() const { return w->circuit->GetRectTransform()->AnchoredPosition().y; }
    // Slides left until aligned, then pushes down, the pointer held throughout.
    void Play() {
        Vector2 p = Board();
        bench.Press(p);
        // Small steps let the widget check the alignment after each move, where one long jump
        // could pass over it. The cap of 200 steps, 1600 units in all, ends the loop if the board
        // never lines up.
        for (int i = 0; i < 200 && !w->circuit->GetHorizontalCompleted(); ++i) {
            p.x -= 8;
            bench.MoveTo(p);
        }
        // canDrag turning false is the sign that the board has locked. Without the lock the push
        // ends after 30 steps, or 240 units, and the caller's checks then fail.
        for (int i = 0; i < 30 && w->circuit->canDrag; ++i) {
            p.y -= 8;
            bench.MoveTo(p);
        }
        bench.Release(p);
    }
};

TEST_F(CircuitFixture, RowsFollowTheirRulesForManySeeds) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Open(seed);
        const auto& pins = w->circuit->circuitPinIds;
        EXPECT_GE(pins.size(), 1u) << seed;
        EXPECT_LE(pins.size(), 3u) << seed;
        for (int size : pins) {
            EXPECT_GE(size, 1);
            EXPECT_LE(size, 3);
        }
        // The targets copy the pins in size, the decoys come before and after.
        EXPECT_EQ(w->tagetConnectors.size(), pins.size()) << seed;
        // The row holds the targets plus at least one decoy, so with 3 pins it must have 4
        // connectors or more.
        EXPECT_GE(w->circuitConnectors.size(), pins.size() + 1) << seed;
        EXPECT_TRUE(w->circuit->arrowHint->ActiveSelf());
        if (seed == 1) bench.Screenshot("ReconnectCircuitTaskWidget");
        w->Hide(true);
        bench.StepFor(0.4f);  // pieces go back to the pool 0.3 s after closing
        EXPECT_TRUE(w->circuit->circuitPins.empty());
        EXPECT_TRUE(w->circuitConnectors.empty());
    }
}

TEST_F(CircuitFixture, SlidingIntoLineThenPushingDownLocksTheBoardAndCompletes) {
    Open(3);
    Play();
    EXPECT_TRUE(w->circuit->GetHorizontalCompleted());
    // Aligned: the pins' centre sits on the targets' centre.
    EXPECT_NEAR(w->circuit->GetPinsCenter(), w->targetPosition->GetTransform().Position().x, 0.5f);
    EXPECT_FALSE(w->circuit->arrowHint->ActiveSelf());
    EXPECT_TRUE(bench.Played("Sounds/SFX/Minigames/Spaceship/SFX_LavaPressButton"));
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 2));
    // The finished board rests at -78, just above the -80 limit that the next test checks, so the
    // final position comes from the connection and not from the clamp.
    EXPECT_NEAR(AnchoredY(), -78, 1e-3f);
    EXPECT_TRUE(w->onConnectVFX->ActiveSelf());
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_ReactorMinigameCard"));
    for (auto& t : w->tagetConnectors) EXPECT_EQ(t->Material(), nullptr);
    bench.Screenshot("ReconnectCircuitTaskWidget_done");
}

TEST_F(CircuitFixture, PushedBelowTheStripTheBoardIsHeldAtMinusEighty) {
    Open(5);
    Vector2 p = Board();
    bench.Press(p);
    for (int i = 0; i < 200 && !w->circuit->GetHorizontalCompleted(); ++i) {
        p.x -= 8;
        bench.MoveTo(p);
    }
    ASSERT_TRUE(w->circuit->GetHorizontalCompleted());
    // With the position check on, the downward push would connect and settle the board. Switched
    // off, a move of 300 down leaves nothing but the limit to stop it at -80.
    w->checkCircuitPosition = false;  // watch the clamp alone
    bench.MoveTo(p + Vector2{0, -300});
    EXPECT_NEAR(AnchoredY(), -80, 1e-3f);
    bench.Release(p + Vector2{0, -300});
}

}  // namespace
