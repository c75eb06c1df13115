/*
 * Turns camera knobs onto their marks and checks when each camera locks: the knob must be let go
 * within seven degrees of its mark and left alone for two seconds. Opening scrambles the knobs,
 * and locking all four completes the step, or reports it as held when a repair opened the widget.
 * The helper struct opens the widget, finds knobs and marks, and plays whole turns as press, moves
 * and release. The tests also cover sounds, static and repeated touches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/focuscameras/FocusCamerasTaskWidget.h"
#include "minigames/focuscameras/FocusCamerasTemplates.h"
#include "platform/engine/Mathf.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr float kRad = 3.14159265f / 180;

// A plain struct rather than a test fixture, so each test can choose the seed and the repair mode,
// and build a new bench for every case in a loop.
struct FocusCameras {
    taskbench::TaskBench bench{FocusCamerasTemplates::Register};
    FocusCamerasTaskWidget* w = nullptr;
    explicit FocusCameras(bool repair = false, uint64_t seed = 3) {
        bench.e.GetRandom().Seed(seed);
        w = repair ? bench.OpenRepair<FocusCamerasTaskWidget>("FocusCamerasTaskWidget")
                   : bench.Open<FocusCamerasTaskWidget>("FocusCamerasTaskWidget");
        bench.Step();
    }
    HUDCameraFocus& Cam(int i) const { return *w->camerasKnobs[static_cast<size_t>(i)].Get(); }
    HUDCameraKnob& Knob(int i) const { return *Cam(i).GetFocusKnob(); }
    // This is the world angle while MarkZ is a local one; comparing them works as long as the
    // mark's parents are not rotated.
    float KnobZ(int i) const { return Knob(i).GetTransform().EulerAngles().z; }
    float MarkZ(int i) const { return Cam(i).focusPoint->LocalEulerAngles().z; }
    Vector2 KnobCentre(int i) const {
        const auto p = Knob(i).GetTransform().Position();
        return {p.x, p.y};
    }
    // Angles grow counter-clockwise from straight up, hence the minus on the sine: 90 degrees
    // gives the point directly left of the centre.
    static Vector2 Along(Vector2 c, float z, float r = 55) {
        return {c.x - r * std::sin(z * kRad), c.y + r * std::cos(z * kRad)};
    }
    // Grabs knob i where it points and turns it to z degrees (the short way, or counter-clockwise);
    // release unless told to hold.
    void Turn(int i, float z, bool release = true, bool counterClockwise = false) {
        const Vector2 c = KnobCentre(i);
        const float from = KnobZ(i);
        // DeltaAngle gives the shorter signed way. From 10 to 350 that is -20, and adding 360
        // makes it 340 the other way round to the same end point.
        float by = engine::Mathf::DeltaAngle(from, z);
        if (counterClockwise && by < 0) by += 360;
        bench.Press(Along(c, from));
        // Long turns get about one move per ten degrees, so 340 degrees take 34 moves; short ones
        // still get 12. Small moves leave no doubt about which way the knob is being turned.
        const int steps = std::max(12, static_cast<int>(std::fabs(by) / 10));
        for (int k = 1; k <= steps; ++k) bench.MoveTo(Along(c, from + by * k / steps));
        if (release) bench.Release(Along(c, z));
    }
    float AngleToMark(int i) const { return std::fabs(engine::Mathf::DeltaAngle(KnobZ(i), MarkZ(i))); }
};

TEST(FocusCameras, OpeningScramblesEveryKnobWellAwayFromItsMark) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        FocusCameras f(false, seed);
        ASSERT_NE(f.w, nullptr);
        ASSERT_EQ(f.w->camerasKnobs.size(), 4u);
        // Adding 720 before fmod keeps the result positive: a knob at 20 with its mark at 200
        // gives 540, which folds to 180.
        for (int i = 0; i < 4; ++i) {
            // 124 to 188 degrees past the mark with a threshold of 7.
            float past = std::fmod(f.KnobZ(i) - f.MarkZ(i) + 720.0f, 360.0f);
            EXPECT_GE(past, 124 - 0.01f) << seed << " camera " << i;
            EXPECT_LE(past, 188 + 0.01f) << seed << " camera " << i;
            EXPECT_NEAR(f.Cam(i).StaticIntensity(), 1, 1e-4f);
            EXPECT_TRUE(f.Cam(i).offLight->ActiveSelf());
            EXPECT_FALSE(f.Cam(i).onLight->ActiveSelf());
        }
    }
}

TEST(FocusCameras, TurningEveryKnobOntoItsMarkCompletesTheStep) {
    FocusCameras f;
    EXPECT_FALSE(f.bench.Screenshot("FocusCamerasTaskWidget").empty());
    for (int i = 0; i < 4; ++i) {
        // Three degrees off is within the threshold, so a knob need not sit exactly on its mark.
        // The first one is turned counter-clockwise to cover that direction too.
        f.Turn(i, f.MarkZ(i) + 3, true, i == 0);
        EXPECT_NEAR(f.AngleToMark(i), 3, 0.05f) << i;
    }
    EXPECT_TRUE(f.bench.StepUntil([&] { return f.bench.completed == 1; }, 5));
    EXPECT_EQ(f.bench.held, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(f.Cam(i).completed) << i;
        EXPECT_FALSE(f.Knob(i).canFocus) << i;
        EXPECT_TRUE(f.Cam(i).onLight->ActiveSelf()) << i;
        EXPECT_FLOAT_EQ(f.Cam(i).StaticIntensity(), 0) << i;
    }
    f.bench.Screenshot("FocusCamerasTaskWidget_Focused");
    EXPECT_TRUE(f.bench.StepUntil([&] { return f.bench.closed == 1; }, 2));
}

TEST(FocusCameras, TheRatchetClicksOncePerStepOfGrowingAngle) {
    FocusCameras f;
    auto& knob = f.Knob(0);
    // A fixed start angle replaces the random one, since the number of clicks depends on how far
    // the knob turns. ResetKnob then puts the knob at that angle.
    knob.SetInitialRotation({0, 0, 10});
    knob.ResetKnob();
    f.Turn(0, 80, true, true);  // 70 degrees: three steps of 22.5
    auto s = f.bench.SoundsPlayed();
    EXPECT_EQ(std::count(s.begin(), s.end(), std::string(HUDCameraKnob::kRatchetSound)), 3);
}

TEST(FocusCameras, ReleasedAtTheThresholdLocksTwoSecondsLaterJustPastItNever) {
    struct Case {
        float off;
        bool locks;
    };
    // The threshold itself still locks, and the pairs on both sides of zero show that the
    // direction of the error does not matter.
    const Case cases[] = {{7, true}, {-6.9f, true}, {7.1f, false}, {-7.2f, false}};
    for (const Case& c : cases) {
        FocusCameras f;
        f.Turn(0, f.MarkZ(0) + c.off);
        // 1.9 s and then 2.15 s lie on either side of the two-second wait; the further 2 s catch a
        // lock that comes late.
        f.bench.StepFor(1.9f);
        EXPECT_FALSE(f.Cam(0).completed) << c.off;
        f.bench.StepFor(0.25f);
        EXPECT_EQ(f.Cam(0).completed, c.locks) << c.off;
        f.bench.StepFor(2);
        EXPECT_EQ(f.Cam(0).completed, c.locks) << c.off;
        if (!c.locks) {
            // The static left over is one minus the cosine of the error: 7.1 degrees gives about
            // 0.008, so a near miss looks almost clear yet stays unlocked.
            EXPECT_NEAR(f.Cam(0).StaticIntensity(), 1 - std::cos(std::fabs(c.off) * kRad), 1e-3f) << c.off;
            EXPECT_TRUE(f.Knob(0).canFocus);
        }
    }
}

TEST(FocusCameras, TouchingTheKnobDuringTheWaitPreventsTheLock) {
    FocusCameras f;
    f.Turn(0, f.MarkZ(0));
    f.bench.StepFor(1.5f);  // the fade runs
    const Vector2 c = f.KnobCentre(0);
    // The press lands where the knob already points, so the angle stays on the mark and only the
    // holding can prevent the lock.
    f.bench.Press(FocusCameras::Along(c, f.KnobZ(0)));
    f.bench.StepFor(0.6f);  // the fade ends while the knob is held
    EXPECT_FALSE(f.Cam(0).completed);
    f.bench.Release(FocusCameras::Along(c, f.KnobZ(0)));
    EXPECT_TRUE(f.bench.StepUntil([&] { return f.Cam(0).completed; }, 3)) << "the release starts a new wait";
}

TEST(FocusCameras, HoldingStillEndsTheTurnOnceButTheNoiseLastsUntilRelease) {
    FocusCameras f;
    int ends = 0;
    f.Knob(0).OnEndKnobDrag.AddListener([&] { ++ends; });
    f.Turn(0, f.MarkZ(0) + 40, /*release=*/false);
    ASSERT_TRUE(f.Cam(0).staticSFX);
    // The 0.75 s without a change of angle count from the turn's last reset.
    EXPECT_TRUE(f.bench.StepUntil([&] { return ends == 1; }, 0.8f));
    EXPECT_FALSE(f.Knob(0).isFocusing);
    // Long enough for three more waits of 0.75 s, so an event that kept firing while the knob was
    // held still would be counted.
    f.bench.StepFor(2.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(f.Cam(0).staticSFX && f.Cam(0).staticSFX->IsPlaying());
    EXPECT_FALSE(f.Cam(0).completed);
    f.bench.Release(FocusCameras::Along(f.KnobCentre(0), f.KnobZ(0)));
    EXPECT_FALSE(f.Cam(0).staticSFX);
}

TEST(FocusCameras, ALockedKnobIgnoresTouchesAndFocusesOnce) {
    FocusCameras f;
    int focused = 0;
    f.Cam(0).OnFocused.AddListener([&] { ++focused; });
    f.Turn(0, f.MarkZ(0));
    ASSERT_TRUE(f.bench.StepUntil([&] { return f.Cam(0).completed; }, 3));
    const float z = f.KnobZ(0);
    // Plays a full turn on the locked knob. Neither the angle nor the focus count may change, even
    // after more than another two-second wait.
    f.Turn(0, z + 90);
    EXPECT_NEAR(f.KnobZ(0), z, 1e-3f);
    f.bench.StepFor(3);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(f.w->focusedCamerasCount, 1);
}

TEST(FocusCameras, OpenedByARepairAllFocusedHoldsAndReopeningScramblesAgain) {
    FocusCameras f(/*repair=*/true);
    for (int i = 0; i < 4; ++i) f.Turn(i, f.MarkZ(i));
    // Under a repair the finished widget reports held instead of completed and stays open until it
    // is hidden, which reports the release.
    ASSERT_TRUE(f.bench.StepUntil([&] { return f.bench.held == 1; }, 5));
    EXPECT_EQ(f.bench.completed, 0);
    f.bench.StepFor(1);
    EXPECT_TRUE(f.w->IsVisible());
    f.w->Hide(false);
    EXPECT_EQ(f.bench.released, 1);
    f.w->Show(false);
    f.bench.Step();
    EXPECT_EQ(f.w->focusedCamerasCount, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(f.Cam(i).completed);
        // The scramble puts knobs 124 to 188 degrees past their marks, which is at least 124 the
        // shorter way, so 100 leaves a margin.
        EXPECT_GT(f.AngleToMark(i), 100);
    }
}

}  // namespace
