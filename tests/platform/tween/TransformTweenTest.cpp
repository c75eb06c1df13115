/*
 * Runs transform tweens on a real engine and reads the result back from the transforms. Each test
 * creates objects through the fixture, starts tweens on them, and advances time only by stepping
 * the engine, so time scale and object destruction act on the tweens as they would in a running
 * program. The expected values are worked out by hand from frame count, frame length and a linear
 * ease.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/TransformTweens.h"

using engine::Engine;
using engine::Transform;
using engine::Vector3;
using namespace tween;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Brings an angle into (-180, 180], so that equal directions compare equal: 350 becomes -10 and
// -180 becomes 180. std::fmod keeps the sign and leaves less than a full turn, so one correction
// is enough.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// GoogleTest builds a new fixture for each test, so every test gets its own engine. The transforms
// returned by Make belong to objects of that engine and are held here as plain pointers.
struct EngineFixture : ::testing::Test {
    Engine engine;
    Transform* Make(const char* name) { return &engine.CreateObject(name)->GetTransform(); }
};

// A sequence with leading delay 0.3 holding a scale tween from (0,0,0) to (2,2,2) with its own
// delay 0.2 over 0.5 s, no loop, driven by the engine's frames.
TEST_F(EngineFixture, DelayedScaleSequenceOnTheEngineLoop) {
    Transform* t = Make("card");
    // The start scale differs from both ends of the tween, so the check after Append proves that
    // From has written zero.
    t->SetLocalScale({5, 5, 5});
    auto seq = TweenManager::Current().CreateSequence();
    seq->SetDelay(0.3f);
    auto scale = LocalScale(t, Vector3{2, 2, 2}, 0.5f);
    scale->From(Vector3::Zero()).SetDelay(0.2f).SetEase(Ease::Linear);
    seq->Append(scale);
    ExpectNear(t->LocalScale(), Vector3::Zero());  // jumps to the from-value at once
    struct Sample {
        int frames;
        float expected;
    };
    // 0.1 s frames: held until 0.5 s, half way at 0.75 s, at the end from 1.0 s on.
    const Sample samples[] = {{3, 0.0f}, {2, 0.0f}, {1, 0.4f}, {2, 1.2f}, {2, 2.0f}, {5, 2.0f}};
    int frame = 0;
    for (const auto& s : samples) {
        engine.StepFrames(s.frames, 0.1f);
        frame += s.frames;
        SCOPED_TRACE(frame);
        ExpectNear(t->LocalScale(), Vector3{s.expected, s.expected, s.expected});
    }
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(EngineFixture, ScaledAndUnscaledTweensUnderTimeScaleZero) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    LocalMoveX(a, 10.0f, 1.0f)->SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time: five frames of 0.1 s take it half way to
    // 10 while the other stays at 0.
    LocalMoveX(b, 10.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    engine.SetTimeScale(0.0f);
    engine.StepFrames(5, 0.1f);
    EXPECT_NEAR(a->LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->LocalPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(b->LocalPosition().y, 0.0f, 1e-6f);
}

TEST_F(EngineFixture, AxisAndWorldTargets) {
    Transform* parent = Make("parent");
    parent->SetLocalPosition({100, 0, 0});
    Transform* child = Make("child");
    child->SetParent(parent, false);
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalScale({1, 2, 3});
    MoveX(child, 110.0f, 1.0f)->SetEase(Ease::Linear);  // world x
    LocalMoveY(child, 12.0f, 1.0f)->SetEase(Ease::Linear);
    LocalScaleZ(child, 5.0f, 1.0f)->SetEase(Ease::Linear);
    // The parent has to keep scale 1, or the child's world position would no longer be the
    // parent's 100 plus the child's local x.
    LocalScale(parent, 1.0f, 1.0f);  // uniform, unchanged
    engine.StepFrames(10, 0.1f);
    // World x 110 under a parent at 100 is local x 10. Each single-axis tween leaves the other
    // axes alone, so position z stays 3 and the scale keeps x 1 and y 2.
    ExpectNear(child->LocalPosition(), {10, 12, 3});
    ExpectNear(child->Position(), {110, 12, 3});
    ExpectNear(child->LocalScale(), {1, 2, 5});
}

TEST_F(EngineFixture, RotationModes) {
    struct Case {
        RotateMode mode;
        float from, to, halfway;
    };
    const Case cases[] = {
        {RotateMode::Fast, 350.0f, 10.0f, 0.0f},            // across 0, not back through 180
        {RotateMode::Fast, 0.0f, 270.0f, -45.0f},           // the shorter way is -90
        {RotateMode::FastBeyond360, 0.0f, 270.0f, 135.0f},  // literal angles
    };
    for (const auto& c : cases) {
        Transform* t = Make("r");
        t->SetEulerAngles({0, 0, c.from});
        Rotate(t, {0, 0, c.to}, 1.0f, c.mode)->SetEase(Ease::Linear);
        engine.StepFrames(5, 0.1f);
        // Both sides are wrapped because Euler angles may be read back a full turn away: 315 and
        // -45 are the same rotation.
        EXPECT_NEAR(WrapDegrees(t->EulerAngles().z), WrapDegrees(c.halfway), 0.05f) << c.from << "->" << c.to;
        engine.StepFrames(5, 0.1f);
        EXPECT_NEAR(WrapDegrees(t->EulerAngles().z), WrapDegrees(c.to), 0.05f);
    }
    // Local rotation with a from-value applied at once.
    Transform* t = Make("local");
    auto tw = LocalRotate(t, {0, 0, 90}, 1.0f);
    tw->From({0, 0, 30});
    EXPECT_NEAR(t->LocalEulerAngles().z, 30.0f, 0.05f);
}

TEST_F(EngineFixture, PunchShakeAndJumpEndWhereTheyShould) {
    Transform* p = Make("punch");
    p->SetEulerAngles({0, 0, 20});
    PunchRotation(p, {0, 0, -15}, 0.5f, 10, 10.0f);
    float lowest = 20.0f;
    // Fifty steps of 0.01 s cover the whole 0.5 s punch, so the loop catches the lowest angle and
    // also leaves the punch finished for the check at rest.
    for (int i = 0; i < 50; ++i) {
        engine.Step(0.01f);
        lowest = std::min(lowest, WrapDegrees(p->LocalEulerAngles().z));
    }
    EXPECT_LT(lowest, 20.0f - 12.0f);  // springs away by about the punch
    EXPECT_NEAR(WrapDegrees(p->LocalEulerAngles().z), 20.0f, 0.05f);

    // Shakes are deterministic per seed, stay within the strength and end at rest.
    std::vector<float> runs[2];
    for (auto& run : runs) {
        Transform* s = Make("shake");
        s->SetLocalPosition({1, 1, 1});
        // The strength is zero on y and z, so y must not move at all. Both runs pass the same last
        // argument, 7, and so must give the same path.
        ShakePosition(s, 0.5f, {2, 0, 0}, 10, 90.0f, true, 7);
        for (int i = 0; i < 50; ++i) {
            engine.Step(0.01f);
            run.push_back(s->LocalPosition().x);
            EXPECT_LE(std::fabs(s->LocalPosition().x - 1.0f), 2.0f + 1e-4f);
            EXPECT_FLOAT_EQ(s->LocalPosition().y, 1.0f);
        }
        ExpectNear(s->LocalPosition(), {1, 1, 1});
    }
    EXPECT_EQ(runs[0], runs[1]);

    Transform* j = Make("jump");
    LocalJump(j, {10, 0, 0}, 2.0f, 2, 1.0f)->SetEase(Ease::Linear);
    struct Sample {
        int frames;
        Vector3 expected;
    };
    // Two jumps share one second, so each lasts 0.5 s and peaks at height 2 in its middle, at 0.25
    // s and 0.75 s. Meanwhile x moves evenly across both jumps.
    const Sample samples[] = {{25, {2.5f, 2.0f, 0}}, {25, {5, 0, 0}}, {25, {7.5f, 2.0f, 0}}, {25, {10, 0, 0}}};
    for (const auto& s : samples) {
        engine.StepFrames(s.frames, 0.01f);
        ExpectNear(j->LocalPosition(), s.expected, 2e-3f);
    }
}

TEST_F(EngineFixture, DestroyedTargetAndKillByTransform) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int killed = 0;
    LocalMoveX(a, 10.0f, 1.0f)->OnKill([&] { ++killed; });
    LocalMoveX(b, 10.0f, 1.0f)->SetEase(Ease::Linear);
    LocalScale(b, 3.0f, 1.0f)->SetEase(Ease::Linear);
    engine.Step(0.1f);
    engine.Destroy(&a->GetGameObject());
    engine.Step(0.1f);  // the tween notices its target is gone and stops
    EXPECT_EQ(killed, 1);
    // Killing with completion puts both tweens of this transform on their end values and returns
    // how many it ended.
    EXPECT_EQ(Kill(b, true), 2);
    ExpectNear(b->LocalPosition(), {10, 0, 0});
    ExpectNear(b->LocalScale(), {3, 3, 3});
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

}  // namespace
