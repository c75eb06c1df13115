/*
 * Holds a button down for measured spans and checks the progress, the sounds, the drawn bar and
 * the moment of completion. Progress moves at one rate in both directions, so the expected values
 * follow from seconds held divided by the required time. The single-fill tests share a fixture
 * that reopens the widget with its settings, and one of them reads rendered pixels to check the
 * mask. The last test covers the repeated variant, where three separate fills lead to a fly-out
 * before the task reports completion.
 */
#include <gtest/gtest.h>

#include <string>

#include "tasks/hold/HoldButtonXTimesTaskWidget.h"
#include "tasks/hold/HoldTemplates.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct HoldFixture : ::testing::Test {
    taskbench::TaskBench bench;
    HoldButtonTaskWidget* w = nullptr;
    Vector2 button;
    void Open(bool inverted = false, float time = 1) {
        w = bench.Open<HoldButtonTaskWidget>("HoldButtonTaskWidget");
        ASSERT_NE(w, nullptr);
        // Set on an open widget; the hide and show below restart it with these values, and an
        // inverted bar then starts at 1 instead of 0.
        w->requieredTime = time;
        w->invertProgresBar = inverted;
        w->endMovmentSound = "SFX_HoldStop";
        w->Hide(true);
        w->Show(false);
        bench.Step();
        // Taken after a frame has run on the reopened widget, and used as the pointer position for
        // the presses and releases.
        button = bench.CentreOf("Button");
    }
    float Fill() const { return w->progressBarImage->FillAmount(); }
};

TEST_F(HoldFixture, HoldingFillsReleasingDrainsAndAFullBarCompletes) {
    Open(false, 2);
    EXPECT_FLOAT_EQ(Fill(), 0);
    bench.Press(button);
    // With 2 s required, 1 s of holding gives 0.5, 0.5 s of draining takes it to 0.25, and another
    // 0.5 s brings it back to 0.5. The remaining half needs 1 s, which the final 1.1 s covers.
    bench.StepFor(1.0f);
    EXPECT_NEAR(w->progressValue, 0.5f, 0.03f);
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_PushButton"));
    EXPECT_FALSE(bench.Screenshot("HoldButtonTaskWidget").empty());
    bench.Release(button);
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_HoldStop"));
    bench.StepFor(0.5f);
    EXPECT_NEAR(w->progressValue, 0.25f, 0.03f) << "drains at the same rate";
    bench.Press(button);
    bench.StepFor(0.5f);
    EXPECT_NEAR(w->progressValue, 0.5f, 0.03f) << "resumes where it was";
    EXPECT_EQ(bench.completed, 0);
    bench.StepFor(1.1f);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(w->completed);
    EXPECT_FALSE(w->button->interactable);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_MinigameStepDone"));

    // Clears the sounds recorded so far, because the earlier release has already played the end
    // sound.
    bench.audio->started.clear();
    bench.Release(button);
    bench.StepFor(0.2f);
    EXPECT_FALSE(bench.Played("Sounds/SFX/SFX_HoldStop")) << "no end sound after completion";
    EXPECT_FLOAT_EQ(Fill(), 1) << "the bar stays full";
    bench.StepFor(0.6f);
    EXPECT_FALSE(w->IsVisible()) << "closed after the contract's delay";
}

TEST_F(HoldFixture, ARequiredTimeOfOneFillsInAboutASecond) {
    Open(false, 1);
    bench.Press(button);
    // 0.9 s must fall short and 1.05 s must be enough, which pins the fill time to about 1 s from
    // both sides.
    bench.StepFor(0.9f);
    EXPECT_EQ(bench.completed, 0);
    bench.StepFor(0.15f);
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(HoldFixture, AnInvertedBarEmptiesWhileHeldAndRefillsWhenReleased) {
    Open(true, 1);
    EXPECT_FLOAT_EQ(w->progressValue, 1);
    bench.Press(button);
    bench.StepFor(0.5f);
    EXPECT_NEAR(w->progressValue, 0.5f, 0.03f);
    bench.Release(button);
    // Released, the inverted bar climbs from 0.5 to 0.75, so the last hold needs 0.75 s to reach
    // zero and 0.9 s is enough.
    bench.StepFor(0.25f);
    EXPECT_NEAR(w->progressValue, 0.75f, 0.03f);
    bench.Press(button);
    bench.StepFor(0.9f);
    EXPECT_EQ(bench.completed, 1) << "an empty bar completes";
}

// The hold task's bar is masked: its light slides into a capsule window with the progress and
// drains back out of it; on completion the full bar shows through the window in the end colour.
TEST_F(HoldFixture, TheMaskedBarsLightFollowsTheProgressInsideItsWindow) {
    Open(false, 2);
    ASSERT_TRUE(w->haveMaskedProgresBar);
    // The bar stays where the window shows while the player holds.
    const auto c = w->progressBar->GetWorldCorners();
    const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
    const float midY = (y0 + y1) / 2;
    auto at = [&](const render::Texture& frame, float share) {
        // Samples on the bar's middle line, away from the rounded corners; a share of 0.25 is a
        // quarter of the width from the left.
        return frame.AtScreen(static_cast<int>(x0 + (x1 - x0) * share), static_cast<int>(midY));
    };
    constexpr render::Pixel kWhite{255, 255, 255, 255};
    auto white = [&](render::Pixel p) { return testsupport::Near(p, kWhite, 8); };
    // The capsule's round left end leaves the corner of the window out.
    auto corner = [&](const render::Texture& frame) {
        return frame.AtScreen(static_cast<int>(x0) + 2, static_cast<int>(y0) + 2);
    };
    {
        const render::Texture& frame = testsupport::Frame(bench.e);
        EXPECT_FALSE(white(at(frame, 0.1f))) << "no light before holding";
        EXPECT_FALSE(white(at(frame, 0.5f)));
    }
    bench.Press(button);
    bench.StepFor(1.0f);
    ASSERT_NEAR(w->progressValue, 0.5f, 0.03f);
    {
        const render::Texture& frame =
            testsupport::Frame(bench.e, (taskbench::ScreenshotDir() / "hold-masked-bar-half.png").string());
        EXPECT_TRUE(white(at(frame, 0.25f))) << "the light covers the held share";
        EXPECT_FALSE(white(at(frame, 0.75f))) << "and not the rest";
        EXPECT_FALSE(white(corner(frame))) << "the window is a capsule";
    }
    // 1.6 s of the 2 s are now held, so the light's edge is at about 0.8 and has passed the sample
    // at 0.75.
    bench.StepFor(0.6f);
    {
        const render::Texture& frame = testsupport::Frame(bench.e);
        EXPECT_TRUE(white(at(frame, 0.75f))) << "the light moves on with the progress";
    }
    bench.Release(button);
    // Draining for 0.6 s takes the progress from 0.8 to about 0.5, which leaves 0.75 dark and 0.25
    // still lit.
    bench.StepFor(0.6f);
    {
        const render::Texture& frame = testsupport::Frame(bench.e);
        EXPECT_FALSE(white(at(frame, 0.75f))) << "released, it drains back";
        EXPECT_TRUE(white(at(frame, 0.25f)));
    }
    bench.Press(button);
    ASSERT_TRUE(bench.StepUntil([&] { return w->completed; }, 3));
    bench.StepFor(0.4f);
    {
        const render::Texture& frame =
            testsupport::Frame(bench.e, (taskbench::ScreenshotDir() / "hold-masked-bar-done.png").string());
        const render::Pixel mid = at(frame, 0.5f);
        // Green has to lead the other channels by a margin instead of matching one colour, because
        // the white light may still be mixed in while it fades.
        EXPECT_TRUE(mid.g > mid.r + 60 && mid.g > mid.b + 60) << "the full bar in the end colour, the light fading";
        const render::Pixel end = corner(frame);
        EXPECT_FALSE(end.g > end.r + 60 && end.g > end.b + 60) << "still inside the capsule";
    }
}

TEST(HoldButtonXTimesTaskWidget, ThreeFillsCloseTheClampsAndTheRocketFliesBeforeCompleting) {
    taskbench::TaskBench bench;
    auto* w = bench.Open<HoldButtonXTimesTaskWidget>("HoldButtonXTimesTaskWidget");
    ASSERT_NE(w, nullptr);
    bench.StepFor(0.8f);
    EXPECT_EQ(w->timesRemaningText->GetText(), "x3");
    const Vector2 button = bench.CentreOf("Button");
    const char* points[] = {"Sounds/SFX/SFX_5pts", "Sounds/SFX/SFX_10pts", "Sounds/SFX/SFX_20pts"};
    for (int fill = 1; fill <= 3; ++fill) {
        bench.Press(button);
        // Long enough for one complete fill; the button stays down afterwards so that the checks
        // below can tell whether a held button begins another.
        bench.StepFor(1.6f);
        EXPECT_EQ(w->timesFilled, fill);
        EXPECT_TRUE(bench.Played(points[fill - 1])) << fill;
        EXPECT_EQ(w->timesRemaningText->GetText(), "x" + std::to_string(3 - fill));
        // Each fill closes the connection with the matching index, and its extent needs the
        // following 0.6 s to slide to its end position.
        auto* clamp = w->connections[fill - 1]->connectionExtent.Get();
        bench.StepFor(0.6f);
        EXPECT_EQ(clamp->AnchoredPosition(), (Vector2{60, 0})) << "clamp " << fill << " closed";
        // The third fill completes the widget, so the return to zero is expected after the first
        // two.
        if (fill < 3) {
            EXPECT_FLOAT_EQ(w->progressValue, 0) << "holding on does not start the next fill";
            if (fill == 1) EXPECT_FALSE(bench.Screenshot("HoldButtonXTimesTaskWidget").empty());
        }
        // The next fill needs a new press, so the button has to be let go at the end of each pass.
        bench.Release(button);
    }
    EXPECT_TRUE(w->completed);
    // The widget's own flag is set with the third fill, while the task's completion is reported
    // later, once the rocket has flown out.
    EXPECT_EQ(bench.completed, 0) << "only after the fly-out";
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 30));
    EXPECT_TRUE(bench.Played("Sounds/SFX/Minigames/Tokio/SFX_FlappyShipSuccess"));
    EXPECT_NEAR(w->rocketRectTransform->AnchoredPosition().x, -1000, 1);
}

}  // namespace
