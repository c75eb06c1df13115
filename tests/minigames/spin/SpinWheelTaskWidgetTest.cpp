/*
 * Turns a wheel with a circling pointer, or invokes its rotate event directly, and checks how the
 * reported value moves a gauge from a start level to an end level and completes the step. The
 * levels are random, so each SpinWheel is built from a seed, and equal seeds give equal levels.
 * The end level may wrap past the top of the gauge and lie below the start, in which case the
 * gauge drains instead of filling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/spin/SpinTemplates.h"
#include "minigames/spin/SpinWheelTaskWidget.h"
#include "tests/minigames/spin/SpinTestInput.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct SpinWheel {
    taskbench::TaskBench bench{SpinTemplates::Register};
    SpinWheelTaskWidget* w = nullptr;
    explicit SpinWheel(uint64_t seed = 1) {
        // The seed is set before opening, which is when the start and end levels are drawn.
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<SpinWheelTaskWidget>("SpinWheelTaskWidget");
        bench.Step();
    }
    float Fill() const { return w->sliderImage->FillAmount(); }
    // Circles the pointer clockwise around the wheel until done() or the time-out.
    bool SpinUntil(const std::function<bool()>& done, float seconds = 30) {
        const Vector2 c = bench.CentreOf("Wheel");
        float at = 0;
        bench.Press(spintest::OnCircle(c, 150, at));
        bool ok = false;
        // Circle moves 100 degrees in ten pointer steps, ten frames or 1/6 s, which is what t
        // adds. The condition is checked only between these pieces, so the wheel can go up to 100
        // degrees beyond the point where it became true.
        for (float t = 0; t < seconds && !(ok = done()); t += 1.0f / 6) at = spintest::Circle(bench, c, 150, at, 100);
        bench.Release(spintest::OnCircle(c, 150, at));
        return ok;
    }
};

TEST(SpinWheelTaskWidget, SpinningTheWheelAllTheWayCompletesOnce) {
    SpinWheel s;
    ASSERT_NE(s.w, nullptr);
    ASSERT_NE(s.w->sliderImage.Get(), nullptr);
    ASSERT_NE(s.w->indicatorImage.Get(), nullptr);
    EXPECT_FALSE(s.bench.Screenshot("SpinWheelTaskWidget").empty());
    EXPECT_FLOAT_EQ(s.Fill(), s.w->sliderStartValue);
    EXPECT_EQ(s.w->sliderImage->GetColor(), s.w->startColor);
    EXPECT_TRUE(s.SpinUntil([&] { return s.w->currentValue > 0.3f; }));
    s.bench.Screenshot("SpinWheelTaskWidget_Turning");
    EXPECT_EQ(s.bench.completed, 0);
    // The second call presses and circles again from the top, and the progress made by the first
    // call is kept.
    EXPECT_TRUE(s.SpinUntil([&] { return s.bench.completed > 0; }));
    EXPECT_EQ(s.bench.completed, 1);
    EXPECT_GT(s.w->currentValue, 0.98f);
    EXPECT_FALSE(s.w->circleSlider->canDrag);
    // At most two percent short of the end level and colour.
    const float v = s.w->currentValue;
    // The gauge moves in a straight line with the value, which is capped at 1 because the wheel
    // can report more. From 0.2 to 0.8, a value of 0.99 gives 0.2 + 0.6 * 0.99 = 0.794.
    EXPECT_NEAR(s.Fill(), s.w->sliderStartValue + (s.w->sliderEndValue - s.w->sliderStartValue) * std::min(v, 1.0f),
                1e-4f);
    // The levels differ by at most 0.75 and completion needs more than 0.98, so the gauge ends
    // within 0.75 * 0.02 = 0.015 of the end level.
    EXPECT_NEAR(s.Fill(), s.w->sliderEndValue, 0.02f);
    EXPECT_NEAR(s.w->sliderImage->GetColor().r, s.w->endColor.r, 0.02f);
    EXPECT_NEAR(s.w->sliderImage->GetColor().g, s.w->endColor.g, 0.02f);
    EXPECT_TRUE(s.bench.Played("Sounds/SFX/SFX_MinigameStepDone"));
    // The change sound is one of the numbered variants.
    bool variant = false;
    for (const auto& clip : s.bench.SoundsPlayed())
        variant = variant || clip == "Sounds/SFX/SFX_SpinWheel1" || clip == "Sounds/SFX/SFX_SpinWheel2" ||
                  clip == "Sounds/SFX/SFX_SpinWheel3";
    EXPECT_TRUE(variant);
    // No more turning once done.
    EXPECT_FALSE(s.SpinUntil([] { return false; }, 1));
    EXPECT_EQ(s.bench.completed, 1);
    s.bench.StepFor(0.7f);
    EXPECT_FALSE(s.w->IsVisible());
}

TEST(SpinWheelTaskWidget, TheEndLevelIsHalfToThreeQuartersOnAndTheMarkerShowsIt) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SpinWheel s(seed);
        ASSERT_NE(s.w, nullptr);
        const float start = s.w->sliderStartValue, end = s.w->sliderEndValue;
        float ahead = end - start;
        // Undoes the wrap: a start of 0.7 and an end of 0.3 give -0.4, which becomes 0.6 and lies
        // in the expected range.
        if (ahead < 0) ahead += 1;
        EXPECT_GE(ahead, 0.5f - 1e-4f) << seed;
        EXPECT_LE(ahead, 0.75f + 1e-4f) << seed;
        auto* gauge = s.w->sliderImage->GetRectTransform();
        // The marker sits at the end level's share of the gauge's height: an end of 0.25 on a
        // gauge 400 high puts it 100 above the anchor's minimum.
        EXPECT_NEAR(s.w->indicatorImage->AnchoredPosition().y, gauge->AnchorMin().y + end * gauge->SizeDelta().y,
                    1e-3f);
        EXPECT_FLOAT_EQ(s.w->indicatorImage->AnchoredPosition().x, s.w->indicatorStartPosition.x);
    }
}

TEST(SpinWheelTaskWidget, AnEndLevelThatWrappedDrainsTheGaugeFromTheStartLevel) {
    uint64_t seed = 1;
    // Each probe opens a widget of its own to see its levels. If no seed below 200 wraps, the
    // assertion after the loop reports it.
    for (; seed < 200; ++seed) {
        SpinWheel probe(seed);
        if (probe.w->sliderEndValue < probe.w->sliderStartValue) break;
    }
    SpinWheel s(seed);
    ASSERT_LT(s.w->sliderEndValue, s.w->sliderStartValue);
    const float start = s.Fill();
    ASSERT_TRUE(s.SpinUntil([&] { return s.w->currentValue > 0.5f; }));
    EXPECT_LT(s.Fill(), start);
    EXPECT_GT(s.Fill(), s.w->sliderEndValue);
    // With start 0.7 and end 0.3, a value of 0.5 gives 0.7 - 0.4 * 0.5 = 0.5: the fill runs
    // straight down and does not go round through the top.
    EXPECT_NEAR(s.Fill(), start + (s.w->sliderEndValue - start) * s.w->currentValue, 1e-4f);
}

TEST(SpinWheelTaskWidget, OnlyAValueAboveTheLastTwoPercentCompletes) {
    struct Case {
        float value;
        int completed;
    };
    // The limit is strict: 0.98 itself does not complete, the slightly larger 0.9801 does, and a
    // value above 1 counts as done too. Every case gets a new wheel, because completing locks the
    // dragging.
    const Case cases[] = {{0.5f, 0}, {0.98f, 0}, {0.9801f, 1}, {1.2f, 1}};
    for (const Case& c : cases) {
        SpinWheel s;
        s.w->circleSlider->OnWheelRotate.Invoke(c.value);  // as the wheel reports it
        EXPECT_EQ(s.bench.completed, c.completed) << c.value;
        EXPECT_EQ(s.w->circleSlider->canDrag, c.completed == 0) << c.value;
    }
}

TEST(SpinWheelTaskWidget, ReopeningStartsAFreshSpin) {
    SpinWheel s;
    ASSERT_TRUE(s.SpinUntil([&] { return s.bench.completed > 0; }));
    s.bench.StepFor(0.7f);
    ASSERT_FALSE(s.w->IsVisible());
    const float oldStart = s.w->sliderStartValue;
    s.w->Show(false);
    s.bench.Step();
    // The random sequence is not seeded again, so the second opening draws other levels.
    EXPECT_NE(s.w->sliderStartValue, oldStart);
    EXPECT_EQ(s.w->currentValue, 0);
    EXPECT_TRUE(s.w->circleSlider->canDrag);
    EXPECT_EQ(s.w->circleSlider->normalizedValue, 0);
    EXPECT_FLOAT_EQ(s.Fill(), s.w->sliderStartValue);
    // The bench counts completions across openings, so the second one shows as a count above 1.
    EXPECT_TRUE(s.SpinUntil([&] { return s.bench.completed > 1; }));
}

}  // namespace

namespace {

// The widget takes only its own listener off the wheel when it goes.
TEST(SpinWheelTaskWidget, DestroyingTheWidgetKeepsTheWheelsOtherListeners) {
    SpinWheel s;
    ASSERT_NE(s.w, nullptr);
    HUDCircleSlider* wheel = s.w->circleSlider.Get();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->OnWheelRotate.ListenerCount(), 1);
    std::vector<float> heard;
    wheel->OnWheelRotate.AddListener([&](float v) { heard.push_back(v); });
    engine::Destroy(s.w);  // the widget component alone; the wheel stays
    s.bench.Step();
    // The count was 1 before as well, but then it was the widget's listener. The value recorded in
    // heard proves that the remaining one is the listener added here.
    EXPECT_EQ(wheel->OnWheelRotate.ListenerCount(), 1);
    wheel->OnWheelRotate.Invoke(0.25f);
    EXPECT_EQ(heard, std::vector<float>{0.25f});
}

}  // namespace
