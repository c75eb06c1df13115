/*
 * Turns the knobs of the temperature and clock widgets with a simulated pointer and checks that
 * reaching the required value completes the step. The fixture keeps the held knob's centre and
 * pointer angle, so a test grabs first, then turns, then releases at the stored angle. Other tests
 * reopen widgets to sample their random draws, compare displayed text and hand rotation with the
 * value, and count the pendulum's ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "minigames/dials/DialsTemplates.h"
#include "minigames/dials/MatchTemperatureTaskWidget.h"
#include "minigames/dials/MatchTimeTaskWidget.h"
#include "platform/engine/Mathf.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

// The point `degrees` clockwise from straight up around `centre`.
Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    // Clockwise from straight up puts the sine on x and the cosine on y: 90 degrees gives the
    // point directly right of the centre.
    const float a = degrees * 3.14159265f / 180.0f;
    return {centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)};
}

struct DialFixture : ::testing::Test {
    taskbench::TaskBench bench{DialsTemplates::Register};
    Vector2 centre;
    float pointer = 0;  // clockwise degrees of the held pointer
    // Must run before TurnTo, which relies on the centre and pointer angle stored here. Pressing
    // where the knob already points keeps the press itself from being a jump in angle.
    void Grab(ui::Knob& knob) {
        centre = taskbench::TaskBench::CentreOf(*knob.GetGameObject().GetComponent<ui::RectTransform>());
        pointer = knob.Angle();
        bench.Press(OnCircle(centre, 100, pointer));
    }
    // Turns the held knob to `to` clockwise degrees, in small steps.
    void TurnTo(float to) {
        // The plain difference is not wrapped, so the pointer passes through every angle between
        // the two and never takes a short cut across the top. A turn of 12 degrees makes ceil(2.4)
        // = 3 moves of 4 degrees, and a turn of zero still makes one move.
        const float by = to - pointer;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(by) / 5.0f)));
        for (int i = 1; i <= steps; ++i)
            bench.MoveTo(OnCircle(centre, 100, pointer + by * i / static_cast<float>(steps)));
        pointer = to;
    }
    int Count(const std::string& clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
};

TEST_F(DialFixture, TheTemperatureStartsMidwayAndTurningToTheRequiredValueCompletes) {
    for (uint64_t seed : {3u, 14u, 15u}) {
        SCOPED_TRACE(seed);
        // All seeds share one bench, so the counter is cleared for the check of exactly one
        // completion per round.
        bench.completed = 0;
        bench.e.GetRandom().Seed(seed);
        auto* w = bench.Open<MatchTemperatureTaskWidget>("MatchTemperatureTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
        EXPECT_EQ(w->boundSize, 120);
        EXPECT_EQ(w->currentValue, 60);
        // The offset from the middle runs from -59 up to but not including 59, which gives
        // required values 1 to 118.
        EXPECT_GE(w->requiredValue, 60 - 59);
        EXPECT_LT(w->requiredValue, 60 + 59);
        // The difference is a fraction of the whole range: a required value of 90 gives 30 / 120 =
        // 0.25.
        EXPECT_NEAR(w->currentDifference, std::abs(w->requiredValue - 60) / 120.0f, 1e-6f);
        EXPECT_EQ(w->startValueText->GetText(), "60K");
        EXPECT_EQ(w->currentValueText->GetText(), "60K");
        EXPECT_EQ(w->requiredValueText->GetText(), std::to_string(w->requiredValue) + "K");
        EXPECT_EQ(w->sliderImage->FillAmount(), 0.5f);
        EXPECT_EQ(w->requiredValueImage->color, w->Evaluate(0.5f));
        EXPECT_NEAR(w->sliderControl->Angle(), 125, 0.01f);
        EXPECT_FALSE(w->sliderControl->blocked);
        if (seed == 3) EXPECT_FALSE(bench.Screenshot("MatchTemperatureTaskWidget").empty());

        // Values run 0..120 over the first 0.695 of a turn: value v lies at [2.085 v, 2.085 (v + 1)) degrees.
        Grab(*w->sliderControl);
        // The extra degree lands inside the value's band: 90 starts at 187.65 degrees, the pointer
        // goes to 188.65 and the band ends at 189.735.
        TurnTo(2.085f * static_cast<float>(w->requiredValue) + 1.0f);
        EXPECT_EQ(w->currentValue, w->requiredValue);
        // Dividing by 0.695 stretches the usable travel to 0..1, and the fill uses only 0.1 to 0.9
        // of the image. Halfway, n = 0.5 gives 0.5, the fill seen on opening.
        const float n = w->sliderControl->Value() / 0.695f;
        EXPECT_NEAR(w->sliderImage->FillAmount(), 0.1f + n * 0.8f, 1e-4f);
        EXPECT_EQ(w->requiredValueImage->color, w->Evaluate(n));
        TurnTo(pointer + 3);  // the knob moves on past the required value
        // The pointer is let go beyond the required value's band, so completion cannot depend on
        // releasing exactly on it.
        bench.Release(OnCircle(centre, 100, pointer));
        EXPECT_EQ(bench.completed, 1);
        EXPECT_TRUE(w->completed);
        EXPECT_TRUE(w->sliderControl->blocked);
        if (seed == 3) bench.Screenshot("MatchTemperatureTaskWidget_Done");
        w->Hide(true);
    }
}

TEST_F(DialFixture, TinyTemperatureRangesLeaveNoOffset) {
    bench.e.GetRandom().Seed(1);
    auto* w = bench.Open<MatchTemperatureTaskWidget>("MatchTemperatureTaskWidget");
    ASSERT_NE(w, nullptr);
    struct Case {
        int max;
        int current;
    };
    // The middle is rounded down: a maximum of 1 starts at 0 and a maximum of 2 at 1. Ten rounds
    // each show that no draw moves the required value away from it.
    const Case cases[] = {{1, 0}, {2, 1}};
    for (const Case& c : cases) {
        for (int round = 0; round < 10; ++round) {
            w->Hide(true);
            w->minMaxValues = {0, c.max};
            w->Show(false);
            EXPECT_EQ(w->currentValue, c.current) << c.max;
            EXPECT_EQ(w->requiredValue, c.current) << c.max;
        }
    }
    // With a wide range the offset is drawn over it, and zero only sometimes.
    w->Hide(true);
    w->minMaxValues = {0, 120};
    int same = 0, low = 120, high = 0;
    for (int round = 0; round < 200; ++round) {
        w->Hide(true);
        w->Show(false);
        same += w->requiredValue == w->currentValue;
        low = std::min(low, w->requiredValue);
        high = std::max(high, w->requiredValue);
    }
    // An even draw over 118 values would match the middle about twice in 200 rounds, so 20 is a
    // generous limit. The last two checks make sure the draws reach towards both ends.
    EXPECT_LT(same, 20);
    EXPECT_GE(low, 1);
    EXPECT_LE(high, 118);
    EXPECT_LT(low, 20);
    EXPECT_GT(high, 100);
}

TEST_F(DialFixture, TheClockReadsHoursAndMinutesAndItsHandFollowsTheValue) {
    bench.e.GetRandom().Seed(2);
    auto* w = bench.Open<MatchTimeTaskWidget>("MatchTimeTaskWidget");
    ASSERT_NE(w, nullptr);
    struct Case {
        int minutes;
        const char* text;
    };
    const Case texts[] = {{90, "01:30"}, {0, "00:00"}, {5, "00:05"}, {719, "11:59"}, {600, "10:00"}};
    for (const Case& c : texts) EXPECT_EQ(w->FormatValue(c.minutes), c.text);

    bench.Step();
    EXPECT_FALSE(bench.Screenshot("MatchTimeTaskWidget").empty());
    EXPECT_EQ(w->requiredValueText->GetText(), w->FormatValue(w->requiredValue));
    EXPECT_EQ(w->currentValueText->GetText(), w->FormatValue(w->currentValue));
    // DeltaAngle folds the angle into a signed one, so 350 reads as -10 and rotations a full turn
    // apart compare as equal.
    auto hand = [&] { return engine::Mathf::DeltaAngle(0, w->hoursHandler->LocalEulerAngles().z); };
    // The hand moves half a degree a minute, so 90 minutes turn it 45 degrees; the minus sign
    // makes that clockwise.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(hand(), w->hoursHandlerInitialRotation - 0.5f * w->currentValue), 0, 0.01f);

    // Two minutes a degree: value v lies at [v / 2, v / 2 + 0.5) degrees.
    Grab(*w->sliderControl);
    // A quarter degree aims at the middle of the band: 90 minutes gives 45.25, between 45 and
    // 45.5.
    const float target = w->requiredValue / 2.0f + 0.25f;
    TurnTo(target);
    EXPECT_EQ(w->currentValue, w->requiredValue);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(hand(), w->hoursHandlerInitialRotation - 0.5f * w->requiredValue), 0, 0.01f);
    TurnTo(target + 2);
    bench.Release(OnCircle(centre, 100, pointer));
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(DialFixture, ThePendulumTicksAsItCrossesTheMiddleAndRestartsOnReopening) {
    constexpr const char* kTick = "Sounds/SFX/Minigames/Mansion/SFX_MinigameClockTick";
    auto* w = bench.Open<MatchTimeTaskWidget>("MatchTimeTaskWidget");
    ASSERT_NE(w, nullptr);
    auto* pendulum = w->pendulumAnimation.Get();
    ASSERT_NE(pendulum, nullptr);
    const float rest = pendulum->initialRotation.z;
    bench.StepFor(0.45f);
    EXPECT_EQ(Count(kTick), 0);
    // The steps stop at 0.45 and 0.55 s, on either side of the first crossing, so an early or a
    // late tick would both fail.
    bench.StepFor(0.1f);
    EXPECT_EQ(Count(kTick), 1) << "half a swing in";
    bench.StepFor(0.3f);
    EXPECT_NE(engine::Mathf::DeltaAngle(rest, pendulum->GetTransform().LocalEulerAngles().z), 0) << "swinging";

    w->Hide(true);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(rest, pendulum->GetTransform().LocalEulerAngles().z), 0, 0.01f);
    const int before = Count(kTick);
    bench.StepFor(3);
    EXPECT_EQ(Count(kTick), before) << "silent while closed";
    w->Show(false);
    // If the earlier ticking had survived the close, it could add its own ticks to the restarted
    // one's, so the count must rise by exactly one.
    bench.StepFor(0.55f);
    EXPECT_EQ(Count(kTick), before + 1) << "one ticking, restarted";
}

}  // namespace
