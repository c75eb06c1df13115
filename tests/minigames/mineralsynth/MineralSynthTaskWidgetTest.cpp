/*
 * Drives the mineral widget through a simulated finger and a stepped clock, checking alignment,
 * filling, draining and reopening. Each test calls Open first, since that sets the widget and head
 * pointers the other helpers read. HoldAt then drags the head along its rail, and the tests step
 * time and read the bar, the sprites and the position of the head's middle part. The numbers
 * behind the timings are a 0.3 s start delay and a fill speed of 0.3 per second. The holding flag
 * carries the finger's state from one HoldAt to the next until LetGo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/mineralsynth/MineralSynthTaskWidget.h"
#include "minigames/mineralsynth/MineralSynthTemplates.h"
#include "tasks/TaskSound.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct MineralFixture : ::testing::Test {
    taskbench::TaskBench bench{MineralSynthTemplates::Register};
    MineralSynthTaskWidget* w = nullptr;
    HUDMineralSynthMachine* head = nullptr;
    bool holding = false;

    // Seeds the generator before opening, so that the spot drawn for the lower machine is the same
    // on each run with that seed.
    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<MineralSynthTaskWidget>("MineralSynthTaskWidget");
        ASSERT_NE(w, nullptr);
        head = w->topMachine.Get();
        ASSERT_NE(head, nullptr);
        bench.Step();
    }
    float Bar() const { return w->fill->FillAmount(); }
    float HeadX() const { return head->GetTransform().Position().x; }
    float HeadY() const { return head->GetTransform().Position().y; }
    // Grabs the head and keeps the finger down at world x.
    void HoldAt(float x, int steps = 6) {
        // Presses only on the first call; later calls keep dragging with the same finger until
        // LetGo clears the flag.
        if (!holding) {
            bench.Press({HeadX(), HeadY()});
            holding = true;
        }
        // The start is read once because the head moves during the loop. From 0 to 300 in 6 steps
        // the finger visits 50, 100 and so on up to 300.
        const float from = HeadX();
        for (int k = 1; k <= steps; ++k) bench.MoveTo({from + (x - from) * k / static_cast<float>(steps), HeadY()});
    }
    void LetGo() {
        // Lifts the finger at the head's current place, so the release itself asks for no further
        // movement.
        bench.Release({HeadX(), HeadY()});
        holding = false;
    }
    bool Shown(const char* name) const { return bench.Find(name)->ActiveSelf(); }
    float MidY() const { return head->midPartRectTransform->AnchoredPosition().y; }
};

TEST_F(MineralFixture, HoldingTheHeadOverTheMachineFillsTheBarAndMakesTheMineral) {
    for (uint64_t seed : {1u, 6u, 30u}) {
        SCOPED_TRACE(seed);
        // The three seeds share one bench, so the counters restart to let each round expect
        // exactly one completion and one closing.
        bench.completed = bench.closed = 0;
        Open(seed);
        bench.StepFor(0.2f);
        const Vector2 rail = head->GetMovementBounds();
        // The rail is a range, x being its left end and y its right end; the spot keeps two
        // thresholds clear of the left.
        EXPECT_GE(w->targetPosition, rail.x + 2 * w->fillTreshold);
        EXPECT_LE(w->targetPosition, rail.y);
        EXPECT_NEAR(w->bottomMachine->GetTransform().Position().x, w->targetPosition, 0.01f);
        EXPECT_NEAR(w->bottomMachine->AnchoredPosition().y, 0, 0.01f);
        EXPECT_NEAR(w->bottomMachineGroup->GetAlpha(), 1, 0.01f) << "faded in";
        EXPECT_FALSE(w->isAligned);
        if (seed == 1) EXPECT_FALSE(bench.Screenshot("MineralSynthTaskWidget").empty());

        HoldAt(w->targetPosition);
        ASSERT_TRUE(w->isAligned);
        const float start = bench.e.GetTime().GameTime();
        // 0.25 s is still inside the 0.3 s start delay, so an aligned head has not yet added to
        // the bar.
        bench.StepFor(0.25f);
        EXPECT_EQ(Bar(), 0) << "the start delay";
        EXPECT_FALSE(Shown("Shine"));
        ASSERT_TRUE(bench.StepUntil([&] { return Bar() > 0; }, 1));
        EXPECT_TRUE(Shown("Shine"));
        EXPECT_TRUE(Shown("SunParticles"));
        EXPECT_EQ(w->imagesRecolor[0]->image->sprite, w->imagesRecolor[0]->recolorImage);
        EXPECT_NEAR(MidY(), 0, 0.01f) << "the head opened";
        EXPECT_TRUE(TaskSound::IsPlaying(w->fillingAudioSource));
        if (seed == 1) bench.Screenshot("MineralSynthTaskWidget_Filling");
        ASSERT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 10));
        // Delay plus a full bar at 0.3 per second: 0.3 + 3.33 = 3.63 s; the 0.1 s tolerance leaves
        // room for whole frames.
        EXPECT_NEAR(bench.e.GetTime().GameTime() - start, 0.3f + 1 / 0.3f, 0.1f);
        EXPECT_EQ(Bar(), 1);
        EXPECT_FALSE(Shown("RawRock"));
        EXPECT_TRUE(Shown("Mineral"));
        EXPECT_FALSE(Shown("Shine"));
        EXPECT_FALSE(Shown("SunParticles"));
        EXPECT_EQ(w->imagesRecolor[0]->image->sprite, w->imagesRecolor[0]->defaultImage);
        EXPECT_TRUE(bench.Played(MineralSynthTaskWidget::ROCK_DONE_SFX));
        EXPECT_FALSE(TaskSound::IsPlaying(w->fillingAudioSource));
        bench.StepFor(0.35f);
        EXPECT_NEAR(MidY(), 35, 0.01f) << "closed again";
        const float x = HeadX();
        // The finger has been down since the first HoldAt, so this only moves it 150 to the right.
        // The completed head must not follow, and LetGo clears the flag so that the next seed
        // presses afresh.
        HoldAt(x + 150);
        LetGo();
        bench.StepFor(1);
        EXPECT_NEAR(HeadX(), x, 0.01f) << "frozen";
        EXPECT_EQ(bench.completed, 1);
        EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 10));
        EXPECT_EQ(bench.closed, 1);
    }
}

TEST_F(MineralFixture, TheLowerMachineIsNeverPlacedNearTheLeftEndOfTheRail) {
    Open(77);
    const Vector2 rail = head->GetMovementBounds();
    // Starting values beyond the reach of the rail, so the first sample replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        // Each hide and show draws a new spot without reseeding, so 60 rounds give 60 successive
        // draws from seed 77.
        w->Hide(true);
        w->Show(false);
        lowest = std::min(lowest, w->targetPosition);
        highest = std::max(highest, w->targetPosition);
    }
    EXPECT_GE(lowest, rail.x + 2 * w->fillTreshold);
    EXPECT_LE(highest, rail.y);
    EXPECT_LT(lowest, rail.x + 2 * w->fillTreshold + 100) << "spread over the range";
    EXPECT_GT(highest, rail.y - 100);
}

TEST_F(MineralFixture, LeavingDrainsAndABriefAlignmentChangesNothing) {
    Open(4);
    HoldAt(w->targetPosition);
    // The delay adds nothing, then one second at 0.3 per second gives a bar of about 0.3.
    bench.StepFor(0.3f + 1.0f);
    const float filled = Bar();
    EXPECT_NEAR(filled, 0.3f, 0.03f);

    // Away from the machine: the head closes and the bar falls at the fill speed.
    HoldAt(w->targetPosition - 2 * w->fillTreshold);
    EXPECT_FALSE(w->isAligned);
    const float left = Bar();
    bench.StepFor(0.35f);
    EXPECT_NEAR(MidY(), 35, 0.01f);
    const float before = Bar();
    bench.StepFor(0.5f);
    // Half a second of draining at 0.3 per second takes off 0.15.
    EXPECT_NEAR(before - Bar(), 0.5f * 0.3f, 0.01f);
    EXPECT_LT(Bar(), left);

    // Back over it for under the start delay, then away: the bar holds still until the delay is
    // over, then drains again.
    HoldAt(w->targetPosition, 1);
    ASSERT_TRUE(w->isAligned);
    const float held = Bar();
    EXPECT_NE(w->mineralRockSequence, nullptr) << "the shaking restarts";
    bench.StepFor(0.15f);
    EXPECT_FLOAT_EQ(Bar(), held);
    HoldAt(w->targetPosition + 2 * w->fillTreshold, 1);
    EXPECT_FALSE(w->isAligned);
    // 0.15 + 0.1 = 0.25 s since alignment, still under the 0.3 s delay, so the bar rests although
    // the head has left. The next 0.2 s go past it and draining resumes.
    bench.StepFor(0.1f);
    EXPECT_FLOAT_EQ(Bar(), held);
    bench.StepFor(0.2f);
    EXPECT_LT(Bar(), held);

    // A second opening starts empty with a new spot.
    const float target = w->targetPosition;
    LetGo();
    w->Hide(true);
    w->Show(false);
    bench.Step();
    EXPECT_EQ(Bar(), 0);
    EXPECT_NE(w->targetPosition, target);
    EXPECT_FALSE(w->alreadyFilled);
    EXPECT_TRUE(Shown("RawRock"));
    EXPECT_FALSE(Shown("Mineral"));
}

}  // namespace
