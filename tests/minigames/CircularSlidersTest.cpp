/*
 * Plays the task of turning three knobs to their marks, by pointer drags and by setting angles
 * from code. Reaching a target angle locks a knob, plays one sound and records it as matched; once
 * all three are matched the apply button becomes active and completes the task. Targets are drawn
 * when the widget is shown, so the tests seed the random generator before opening and hide and
 * show it again to start a new round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/circularsliders/CircularSlidersTemplates.h"
#include "minigames/circularsliders/MatchCircularSlidersTask.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/Knob.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
constexpr const char* kLockSound = "Sounds/SFX/SFX_MinigameStepDone";

struct CircularSlidersFixture : ::testing::Test {
    taskbench::TaskBench bench{CircularSlidersTemplates::Register};
    MatchCircularSlidersTask* w = nullptr;

    // Seeding has to come before opening for the targets to be repeatable. The widget is left in w
    // because a gtest fatal assertion needs a function returning void.
    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<MatchCircularSlidersTask>(CircularSlidersTemplates::kName);
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    HUDCircularSlider& Knob(int i) { return *w->sliderMarkPairs.at(i).slider.Get(); }
    int LockSounds() const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == kLockSound;
        return n;
    }
    // Drags the pointer clockwise around the knob from its top to `degrees` past the top.
    void TurnTo(HUDCircularSlider& knob, float degrees) {
        const Vector2 centre =
            taskbench::TaskBench::CentreOf(*knob.knob->GetGameObject().GetComponent<ui::RectTransform>());
        // Converts clockwise degrees from the top into the counterclockwise angle from the right
        // that cos and sin expect: 0 becomes 90 degrees, straight up, and 90 becomes 0, to the
        // right.
        auto at = [&](float clockwise) {
            const float r = (90 - clockwise) * engine::Mathf::Deg2Rad;
            return centre + Vector2{std::cos(r), std::sin(r)} * 90;
        };
        const int steps = 40;
        bench.Press(at(0));
        // The sweep is split into forty moves, so a turn of 200 degrees advances by 5 at a time
        // instead of jumping to its end.
        for (int i = 1; i <= steps; ++i) bench.MoveTo(at(degrees * static_cast<float>(i) / steps));
        bench.Release(at(degrees));
    }
    bool ApplyActive() const { return w->applyButton->interactable; }
};

TEST_F(CircularSlidersFixture, TurningEveryKnobToItsMarkLocksItAndApplyCompletes) {
    for (uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        // The bench is shared by all seeds, so its counters and sound list are cleared or the
        // second round would start with the first one's totals.
        bench.completed = 0;
        bench.closed = 0;
        bench.audio->started.clear();
        Open(seed);
        ASSERT_EQ(w->sliderMarkPairs.size(), 3u);
        EXPECT_FALSE(ApplyActive());
        for (int i = 0; i < 3; ++i) {
            auto& k = Knob(i);
            EXPECT_GE(k.targetAngle, w->minAngle);
            EXPECT_LE(k.targetAngle, w->maxAngle);
            EXPECT_FALSE(k.knob->blocked);
            // The knob reports the mirrored angle: an initial 30 reads as 330, and fmod turns 360
            // back into 0.
            EXPECT_NEAR(k.knob->Angle(), std::fmod(360 - w->initialKnobAngle, 360.0f), 1e-3);
        }
        if (seed == 1) EXPECT_FALSE(bench.Screenshot("MatchCircularSlidersTask").empty());

        for (int i = 0; i < 3; ++i) {
            auto& k = Knob(i);
            // Short of the mark: nothing locks.
            TurnTo(k, k.targetAngle - 25);
            EXPECT_FALSE(k.knob->blocked) << i;
            w->applyButton->Press();
            EXPECT_EQ(bench.completed, 0) << "apply does nothing before every knob locked";
            // Past the mark: it locks, with one lock sound.
            TurnTo(k, k.targetAngle + 10);
            EXPECT_TRUE(k.knob->blocked) << i;
            EXPECT_EQ(LockSounds(), i + 1);
            EXPECT_EQ(ApplyActive(), i == 2);
        }
        // A real click at the button's position, unlike the direct Press above, so this also
        // covers the route from pointer to button.
        bench.Click(bench.CentreOf("ApplyButton"));
        EXPECT_EQ(bench.completed, 1);
        ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
        EXPECT_EQ(bench.closed, 1);
    }
}

TEST_F(CircularSlidersFixture, RepeatedReachesOfALockedKnobPlayNoFurtherSound) {
    Open(3);
    auto& k = Knob(0);
    k.knob->SetAngle(k.targetAngle + 1);
    EXPECT_EQ(LockSounds(), 1);
    EXPECT_EQ(w->matchedSliders.size(), 1u);
    k.knob->SetAngle(k.targetAngle + 5);  // reports again from code though blocked
    w->OnSliderValueReached(k);
    EXPECT_EQ(LockSounds(), 1);
    EXPECT_EQ(w->matchedSliders.size(), 1u);
    EXPECT_FALSE(ApplyActive());
}

TEST_F(CircularSlidersFixture, EqualBoundsGiveEveryKnobThatTargetAndTheMarksFollowIt) {
    struct Case {
        float angle;
    };
    for (Case c : {Case{90}, Case{200}}) {
        SCOPED_TRACE(c.angle);
        Open(5);
        w->Hide(true);
        // With equal bounds the random draw has a single outcome. They are changed while hidden
        // because showing the widget picks the targets again.
        w->minAngle = w->maxAngle = c.angle;
        w->Show(false);
        bench.Step();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(Knob(i).targetAngle, c.angle);
            auto* mark = w->sliderMarkPairs[i].targetMarks.at(0).Get();
            // Adding 720 keeps fmod's input positive: a mark at -90 becomes 630 and then 270,
            // which is 360 minus the target of 90.
            const float z = std::fmod(mark->LocalEulerAngles().z + 720, 360.0f);
            EXPECT_NEAR(z, std::fmod(360 - c.angle, 360.0f), 1e-3);
        }
    }
}

TEST_F(CircularSlidersFixture, ReopeningUnlocksTheKnobsAndDisablesApply) {
    Open(9);
    // One degree past the target is enough to lock, so all three knobs are matched before the
    // widget is hidden.
    for (int i = 0; i < 3; ++i) Knob(i).knob->SetAngle(Knob(i).targetAngle + 1);
    EXPECT_TRUE(ApplyActive());
    w->Hide(true);
    w->Show(false);
    bench.Step();
    EXPECT_FALSE(ApplyActive());
    EXPECT_TRUE(w->matchedSliders.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Knob(i).knob->blocked);
        EXPECT_FALSE(Knob(i).GetReachedTargetValue());
    }
}

}  // namespace
