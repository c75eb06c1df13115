/*
 * Plays through the electric box step: set the switches to match a random pattern, which frees the
 * lever, then hold the lever down until the bar fills. The fixture opens the widget under a chosen
 * seed, flips the wrong switches and drags the lever, leaving it held so that tests decide when to
 * move or release it. The tests cover completion, pausing, early release, a start with nothing to
 * set, and quitting mid-pull.
 */
#include <gtest/gtest.h>

#include "minigames/electricbox/ElectricBoxTaskWidget.h"
#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct ElectricBox : ::testing::Test {
    taskbench::TaskBench bench{ElectricBoxTemplates::Register};
    ElectricBoxTaskWidget* w = nullptr;
    // The seed is set before opening because the switches and their pattern are drawn as the
    // widget opens. A failed ASSERT leaves only this helper, not the test that called it.
    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<ElectricBoxTaskWidget>("ElectricBoxTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    // Flips every switch that is wrong.
    void SetSwitches() {
        for (size_t i = 0; i < w->switches.size(); ++i) {
            auto* sw = w->switches[i].Get();
            if (sw->state != w->switchesPattern[i])
                bench.Click(taskbench::TaskBench::CentreOf(*sw->GetGameObject().GetComponent<ui::RectTransform>()));
        }
    }
    // Presses the lever and pulls it to a fraction of the screen height, keeping it held.
    Vector2 Pull(float fraction) {
        // The pointer keeps the lever's x and moves only in y; a fraction of 0.33 ends at 0.33 *
        // 1080 = 356.4. The returned point lets the caller move or release from there.
        const Vector2 at = bench.CentreOf("Lever");
        bench.Press(at);
        const Vector2 to{at.x, fraction * 1080};
        // Eight small moves carry the pointer through the middle instead of jumping over it.
        for (int i = 1; i <= 8; ++i) bench.MoveTo(at + (to - at) * (i / 8.0f));
        return to;
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& c : bench.SoundsPlayed()) n += c == clip;
        return n;
    }
};

TEST_F(ElectricBox, SettingTheSwitchesFreesTheLeverAndHoldingItDownRestoresPower) {
    Open(3);
    ASSERT_EQ(w->switches.size(), 4u);
    ASSERT_EQ(w->switchesPattern.size(), 4u);
    EXPECT_FALSE(bench.Screenshot("ElectricBoxTaskWidget").empty());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(w->switchColorHints[i].Get()->color,
                  w->switchesPattern[i] ? w->switchOnStateColor : w->switchOffStateColor);
    // If every switch started right, SetSwitches would click nothing and the locked lever checked
    // below would already be free, so the seed must leave something to do.
    bool anyWrong = false;
    for (size_t i = 0; i < 4; ++i) anyWrong |= w->switches[i].Get()->state != w->switchesPattern[i];
    ASSERT_TRUE(anyWrong) << "seed with a switch to set";
    EXPECT_FALSE(w->lever.Get()->canDrag);
    SetSwitches();
    for (auto& s : w->switches) EXPECT_FALSE(s.Get()->interactuable) << "a right switch locks";
    EXPECT_TRUE(w->lever.Get()->canDrag);

    const Vector2 held = Pull(0.33f);
    EXPECT_TRUE(w->canCheckLeverPosition);
    EXPECT_EQ(Count(ElectricBoxTaskWidget::kMiddleSound), 1) << "crossed the middle once";
    EXPECT_TRUE(bench.Find("ElectricBoxVFX")->ActiveSelf());
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 3));
    // The timer is back at zero on completion while the bar stays full, so the two must not be
    // expected to agree afterwards.
    EXPECT_NEAR(w->timer, 0, 1e-6f);
    EXPECT_TRUE(w->isCompleted);
    EXPECT_FLOAT_EQ(w->progressFillImage.Get()->FillAmount(), 1);
    EXPECT_EQ(Count(ElectricBoxTaskWidget::kPowerRestored), 1);
    EXPECT_EQ(Count("Sounds/SFX/SFX_MinigameStepDone"), 1);
    // Either of the two lever sounds may play, but only one of them and only once.
    EXPECT_TRUE(Count("Sounds/SFX/SFX_Lever1") + Count("Sounds/SFX/SFX_Lever2") == 1);
    const float angle = w->LeverAngle();
    // The pointer is still held after completion, so this upward move checks that a finished lever
    // ignores the drag and its release.
    bench.MoveTo({held.x, 0.6f * 1080});
    bench.Release({held.x, 0.6f * 1080});
    EXPECT_FLOAT_EQ(w->LeverAngle(), angle) << "stays where it was when the bar filled";
    EXPECT_FLOAT_EQ(w->progressFillImage.Get()->FillAmount(), 1);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 2));
}

TEST_F(ElectricBox, ReleasingEarlyEmptiesTheBarAndPausingAboveTheThresholdKeepsTheTime) {
    Open(3);
    SetSwitches();
    Vector2 at = Pull(0.33f);
    bench.StepFor(0.5f);
    const float soFar = w->timer;
    // Above 0.5 although only 0.5 s was stepped here, because the last moves of the pull were
    // already below the threshold and counted too.
    EXPECT_GT(soFar, 0.5f);
    bench.MoveTo({at.x, 0.6f * 1080});  // above the threshold, still held
    bench.StepFor(0.5f);
    EXPECT_NEAR(w->timer, soFar, 0.05f) << "paused";
    EXPECT_FALSE(bench.Find("ElectricBoxVFX")->ActiveSelf());
    EXPECT_EQ(Count(ElectricBoxTaskWidget::kMiddleSound), 1) << "going back up plays nothing";
    // Letting go throws the collected time away, whereas moving above the threshold while holding
    // only paused it.
    bench.Release({at.x, 0.6f * 1080});
    EXPECT_FLOAT_EQ(w->timer, 0);
    EXPECT_FLOAT_EQ(w->progressFillImage.Get()->FillAmount(), 0);
    bench.StepFor(0.3f);
    EXPECT_NEAR(w->LeverAngle(), 30, 0.1f) << "springs back up";
    EXPECT_EQ(bench.completed, 0);
}

TEST_F(ElectricBox, SwitchesThatAllStartRightFreeTheLeverAtOnce) {
    // Looks for a seed whose draw starts every switch right.
    for (uint64_t seed = 1; seed < 2000; ++seed) {
        Open(seed);
        bool allRight = true;
        for (size_t i = 0; i < w->switches.size(); ++i)
            allRight &= w->switches[i].Get()->state == w->switchesPattern[i];
        if (allRight) {
            EXPECT_TRUE(w->lever.Get()->canDrag);
            return;
        }
        EXPECT_FALSE(w->lever.Get()->canDrag);
        w->Hide(true);
    }
    FAIL() << "no seed drew every switch right";
}

}  // namespace

// Letting go of the lever while the application quits (the haptics service is gone) is safe.
TEST_F(ElectricBox, QuittingWhileTheLeverVibratesIsSafe) {
    Open(3);
    SetSwitches();
    Pull(0.33f);
    ASSERT_TRUE(w->isVibrating);
    bool released = false;
    // The listener goes through a Ref so that it can tell whether the widget still exists. If it
    // were already gone, released would stay false and the last check would fail.
    engine::Ref<ElectricBoxTaskWidget> widget(w);
    bench.e.AddQuittingListener([&] {
        EXPECT_EQ(HapticsService::Instance(), nullptr) << "the services are going";
        if (auto* box = widget.Get()) {
            box->SetCanCheckLever(false);  // what letting go of the lever does
            released = !box->isVibrating;
        }
    });
    // The listener runs inside Quit, before it returns, which is why released can be read on the
    // next line.
    bench.e.Quit();
    EXPECT_TRUE(released);
}
