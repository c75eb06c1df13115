/*
 * Checks three pulsing animations, two on an image's alpha and one on an object's scale: the
 * values at the ends of a beat, what starts them and where they come to rest. The fields are set
 * inside Build, because two of the animations are already running when it returns. Stopping an
 * alpha animation sets the minimum at once, while the scale one eases back to it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "tests/ui/tweens/TweenTestSupport.h"
#include "ui/tweens/AlphaBreathingAnimation.h"
#include "ui/tweens/AlphaBreathingSequence.h"
#include "ui/tweens/ScaleBreathingAnimation.h"

using tweentest::Advance;

namespace {

TEST(AlphaBreathingSequenceTest, CycleIsTwoBeatsAndThePause) {
    engine::Engine e;
    ui::Image* image = nullptr;
    AlphaBreathingSequence* b = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("dot");
        image = go->AddComponent<ui::Image>();
        b = go->AddComponent<AlphaBreathingSequence>();
        b->minValue = 0.2f;
        b->maxValue = 1.0f;
        b->beatSpeed = 1.0f;
        b->SetPatheDelay(0.5f);
        b->loopType = tween::LoopType::Restart;
    });
    e.Step(tweentest::kFrame);  // first frame: Init resets the alpha
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
    b->StartSequence();
    ASSERT_TRUE(b->breathingSequence);
    // Two beats of 1 s and the pause of 0.5 s make 2.5 s. The 0.3 s set further down comes on top,
    // giving 2.8 s.
    EXPECT_FLOAT_EQ(b->breathingSequence->Duration(false), 2.5f);  // no leading interval
    Advance(e, 1.0f);
    EXPECT_NEAR(image->color.a, 1.0f, 0.01f);
    Advance(e, 1.0f);
    EXPECT_NEAR(image->color.a, 0.2f, 0.01f);
    b->SetIniDelay(0.3f);
    // Started again because the new delay has to be built into a new sequence.
    b->StartSequence();
    EXPECT_FLOAT_EQ(b->breathingSequence->Duration(false), 2.8f);
    b->GetGameObject().SetActive(false);  // stop, then back to the minimum
    EXPECT_FALSE(b->breathingSequence);
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
}

TEST(AlphaBreathingAnimationTest, StartsOnAwakeAndStopsAtTheMinimum) {
    engine::Engine e;
    ui::Image* image = nullptr;
    AlphaBreathingAnimation* b = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("glow");
        image = go->AddComponent<ui::Image>();
        // The red of 1 is there to show at the end that stopping changes the alpha alone.
        image->color = {1, 0, 0, 1};
        b = go->AddComponent<AlphaBreathingAnimation>();
        b->minValue = 0.1f;
        b->maxValue = 0.9f;
        b->beatSpeed = 0.5f;
        b->playOnAwake = true;
    });
    ASSERT_TRUE(b->animationTween);
    Advance(e, 0.5f);
    EXPECT_NEAR(image->color.a, 0.9f, 0.01f);
    Advance(e, 0.5f);  // yoyo back down
    EXPECT_NEAR(image->color.a, 0.1f, 0.01f);
    // Half a beat into the third beat, the alpha is well away from the minimum, so the value read
    // next comes from the stop and not from the tween.
    Advance(e, 0.25f);
    b->TryStopAnimation();
    EXPECT_FLOAT_EQ(image->color.a, 0.1f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FALSE(b->animationTween);
}

TEST(ScaleBreathingAnimationTest, DisabledMidBeatShrinksInHalfABeat) {
    engine::Engine e;
    ScaleBreathingAnimation* b = nullptr;
    e.Build([&] {
        b = e.CreateObject("heart")->AddComponent<ScaleBreathingAnimation>();
        b->minValue = 1.0f;
        b->maxValue = 2.0f;
        b->beatSpeed = 1.0f;
    });
    ASSERT_TRUE(b->animationTween);  // started on enable
    Advance(e, 0.5f);
    const float mid = b->GetTransform().LocalScale().x;
    EXPECT_GT(mid, 1.2f);
    b->GetGameObject().SetActive(false);
    EXPECT_FALSE(b->animationTween);
    // The way back goes on while the object is inactive. It takes half a beat, 0.5 s: at 0.25 s
    // the scale is still above 1, and at 0.52 s it has arrived.
    Advance(e, 0.25f);
    EXPECT_GT(b->GetTransform().LocalScale().x, 1.0f);
    Advance(e, 0.27f);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
