/*
 * Checks three rotation animations, a turn between two angles, a punch and a pendulum, above all
 * for where the object is left when they stop. The turn goes back to `from` if stopped on the way
 * but stays at `to` once finished, while the punch and the pendulum return to the rotation they
 * started from.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/ui/tweens/TweenTestSupport.h"
#include "ui/tweens/PendulumAnimation.h"
#include "ui/tweens/PunchRotationAnimation.h"
#include "ui/tweens/RotateAnimation.h"

using engine::Vector3;
using tweentest::Advance;

namespace {

// Compares orientations and not numbers, because different angles can mean the same rotation: -15
// and 345 degrees match. Half a degree is allowed for frames that do not land exactly on the end
// of a tween.
void ExpectAngles(Vector3 actual, Vector3 expected) {
    const engine::Quaternion a = engine::Quaternion::Euler(actual);
    const engine::Quaternion b = engine::Quaternion::Euler(expected);
    EXPECT_LT(engine::Quaternion::Angle(a, b), 0.5f) << actual.x << "," << actual.y << "," << actual.z;
}

struct RotateFixture : ::testing::Test {
    engine::Engine e;
    RotateAnimation* anim = nullptr;
    void SetUp() override {
        e.Build([&] {
            anim = e.CreateObject("dial")->AddComponent<RotateAnimation>();
            anim->playOnEnable = false;
            // Not zero, so that going back to `from` differs from simply clearing the rotation.
            anim->from = {0, 0, 10};
            anim->to = {0, 0, 90};
        });
    }
};

TEST_F(RotateFixture, StoppedHalfWayReturnsToFrom) {
    anim->StartTween(false);
    Advance(e, 0.25f);
    anim->StopTween();
    ExpectAngles(anim->GetTransform().EulerAngles(), {0, 0, 10});
    EXPECT_FALSE(anim->sequence);
}

TEST_F(RotateFixture, StoppedAfterFinishingStaysAtTo) {
    anim->StartTween(false);
    // Past the end of the turn, so the stop has nothing to take back.
    Advance(e, 0.6f);
    anim->StopTween();
    ExpectAngles(anim->GetTransform().EulerAngles(), {0, 0, 90});
}

TEST_F(RotateFixture, SkipGoesStraightToTo) {
    anim->StartTween(true);
    ExpectAngles(anim->GetTransform().EulerAngles(), {0, 0, 90});
    EXPECT_FALSE(anim->sequence);
}

TEST(PunchRotationAnimationTest, StoppingRestoresTheStartingRotation) {
    engine::Engine e;
    PunchRotationAnimation* punch = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("bell");
        // Tilted before the component is added, so that 30 degrees is what it records as its
        // initial rotation.
        go->GetTransform().SetEulerAngles({0, 0, 30});
        punch = go->AddComponent<PunchRotationAnimation>();
    });
    ASSERT_TRUE(punch->shakeSequence);  // started on enable
    Advance(e, 0.12f);
    // The bell has to be off its rest here, or the restore below would prove nothing.
    EXPECT_GT(engine::Quaternion::Angle(punch->GetTransform().Rotation(), engine::Quaternion::Euler(0, 0, 30)), 0.5f);
    punch->DestroySequence();
    ExpectAngles(punch->GetTransform().EulerAngles(), {0, 0, 30});
    ExpectAngles(punch->initialRotation, {0, 0, 30});
}

TEST(PendulumAnimationTest, SwingsBothWaysAndStopsAtRest) {
    engine::Engine e;
    PendulumAnimation* p = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("pendulum");
        go->GetTransform().SetLocalEulerAngles({0, 0, 5});
        p = go->AddComponent<PendulumAnimation>();
        p->amplitude = 20;
        p->speed = 0.5f;
    });
    // The ends lie one amplitude either side of the rest angle: 5 - 20 = -15 and 5 + 20 = 25. They
    // are known before the animation is started.
    ExpectAngles(p->startRotation, {0, 0, -15});
    ExpectAngles(p->endRotation, {0, 0, 25});
    p->StartAnimation();
    // Starting jumps to one end at once instead of swinging out from the rest angle.
    ExpectAngles(p->GetTransform().LocalEulerAngles(), {0, 0, -15});
    // `speed` acts as the seconds for one swing, so 0.5 s reaches the other end.
    Advance(e, 0.5f);
    ExpectAngles(p->GetTransform().LocalEulerAngles(), {0, 0, 25});
    Advance(e, 0.5f);  // yoyo: back again
    ExpectAngles(p->GetTransform().LocalEulerAngles(), {0, 0, -15});
    p->StopAnimation();
    ExpectAngles(p->GetTransform().LocalEulerAngles(), {0, 0, 5});
    EXPECT_FALSE(p->animationTween);
}

}  // namespace
