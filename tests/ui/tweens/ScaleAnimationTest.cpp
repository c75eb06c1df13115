/*
 * Checks the timeline of a scale tween, once and in a loop, and what skipping, disabling and
 * enabling again do to it. Each test sets the delays and durations before StartTween, which builds
 * the sequence from them. Since `from` and `to` are the same on all axes, most checks read x
 * alone.
 */
#include "ui/tweens/ScaleAnimation.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/ui/tweens/TweenTestSupport.h"

using engine::Vector3;
using tweentest::Advance;

namespace {

struct ScaleAnimationTest : ::testing::Test {
    engine::Engine e;
    ScaleAnimation* anim = nullptr;

    void SetUp() override {
        e.Build([&] {
            anim = e.CreateObject("scaled")->AddComponent<ScaleAnimation>();
            anim->playOnEnable = false;
            anim->from = {0, 0, 0};
            anim->to = {1, 1, 1};
        });
    }
    float ScaleX() const { return anim->GetTransform().LocalScale().x; }
};

TEST_F(ScaleAnimationTest, OneShotTimelineHoldsFromThenReachesTo) {
    anim->loop = false;
    anim->initialDelay = 0.3f;
    anim->tweenDelay = 0.2f;
    anim->duration = 0.5f;
    // Outside the range of the tween, so the 0 read next can only come from StartTween.
    anim->GetTransform().SetLocalScale({5, 5, 5});
    anim->StartTween(false);
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);  // the from-value is applied at once
    // The two delays add up: the tween runs from 0.3 + 0.2 = 0.5 s to 1.0 s, so at 0.45 s nothing
    // has moved yet.
    Advance(e, 0.45f);
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    Advance(e, 0.30f);  // 0.75 s: half way through the tween
    EXPECT_NEAR(ScaleX(), 0.5f, 0.03f);
    Advance(e, 0.30f);  // 1.05 s
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    // An empty handle and one to an ended sequence are both accepted.
    EXPECT_FALSE(anim->sequence && anim->sequence->IsActive());
    Advance(e, 1.0f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(ScaleAnimationTest, LoopCycleIsTheLongerOfDelayPlusLoopAndTween) {
    anim->loop = true;
    anim->initialDelay = 0.2f;
    anim->loopDuration = 1.0f;  // cycle 1.2 s; the tween runs 0.1 .. 0.6 of each
    anim->tweenDelay = 0.1f;
    anim->duration = 0.5f;
    anim->StartTween(false);
    // 0.25 s into the tween. In a loop initialDelay only lengthens the cycle and is not waited for
    // first, unlike in the one-shot case.
    Advance(e, 0.35f);
    EXPECT_NEAR(ScaleX(), 0.5f, 0.03f);
    Advance(e, 0.45f);  // 0.8 s: finished, waiting
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    Advance(e, 0.75f);  // 1.55 s: second cycle, 0.35 s in
    EXPECT_NEAR(ScaleX(), 0.5f, 0.03f);
    ASSERT_TRUE(anim->sequence);
    EXPECT_TRUE(anim->sequence->IsActive());
}

TEST_F(ScaleAnimationTest, SkipSetsTheEndAndStopsTheRunningSequence) {
    anim->loop = true;
    anim->StartTween(false);
    // Kept because the skip empties the component's own handle.
    auto running = anim->sequence;
    anim->StartTween(true);
    EXPECT_EQ(anim->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(anim->sequence);
    EXPECT_FALSE(running->IsActive());
    // Time passes to show that nothing drives the scale any more.
    Advance(e, 0.5f);
    EXPECT_EQ(anim->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(ScaleAnimationTest, DisableStopsAndReenableRestarts) {
    // The object is already enabled, so this starts nothing now and matters only when it is
    // enabled again below.
    anim->playOnEnable = true;
    anim->loop = false;
    anim->StartTween(false);
    Advance(e, 0.1f);
    anim->GetGameObject().SetActive(false);
    EXPECT_FALSE(anim->sequence);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);  // a finite sequence stopped ends at its end
    anim->GetGameObject().SetActive(true);
    // Back at `from` without any time passing: the tween starts over and does not resume.
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    ASSERT_TRUE(anim->sequence);
}

}  // namespace
