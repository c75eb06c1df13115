/*
 * Steps a small engine and checks how the game camera follows a target, eases its zoom and offset,
 * and gains and sheds full-screen effects. The fixture puts a plain follow on a tagged main camera
 * before looking it up, so its tests work with that one. Tests then set camera fields or switch
 * effects, step the engine and read back position, alpha, effect count or the passes on the render
 * camera. The last test skips the fixture, because it needs the smooth camera that the lookup
 * makes when a scene has none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "world/AlarmCameraEffect.h"
#include "world/BlindedCameraEffect.h"
#include "world/CameraEffect.h"
#include "world/CameraEffectAssets.h"
#include "world/FadeTransitionCameraEffect.h"
#include "world/VisionCameraEffect.h"
#include "world/GameCamera.h"
#include "world/SmoothGameCamera.h"

namespace {

// Inactive objects are searched as well, so an effect that was merely switched off still counts; 0
// means that it has really been removed.
int EffectCount(GameCamera* camera) {
    return static_cast<int>(camera->GetGameObject().GetComponentsInChildren<CameraEffect>(true).size());
}

// Both pointers lead to components on one object owned by the engine, so they are good only while
// the engine and that object live.
struct GameCameraTest : ::testing::Test {
    engine::Engine e;
    GameCamera* camera = nullptr;
    render::Camera* view = nullptr;

    void SetUp() override {
        auto* go = e.CreateObject("Main Camera");
        go->SetTag("MainCamera");
        view = go->AddComponent<render::Camera>();
        CameraEffectAssets::Register(e);
        // A scene whose main camera carries the plain follow.
        go->AddComponent<GameCamera>();
        // Finds the component added just above. Without that line the lookup would have to add a
        // camera component itself, and the follow under test could be another kind.
        camera = GameCamera::FromMainCamera(e);
    }
    void Run(float seconds) {
        // The small margin absorbs float error in the sum of steps: 0.5 s is meant to be ten steps
        // of 0.05, and a sum ending just under 0.5 would otherwise add an eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) e.Step(0.05f);
    }
};

TEST_F(GameCameraTest, FindsOrMakesTheMainCamera) {
    EXPECT_EQ(&camera->GetGameObject(), &view->GetGameObject());
    EXPECT_EQ(GameCamera::FromMainCamera(e), camera) << "not added twice";

    // An empty engine has no main camera, so the lookup has to build one with name, tag and render
    // camera. The second call must find that one, not build another.
    engine::Engine other;
    GameCamera* made = GameCamera::FromMainCamera(other);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "Main Camera");
    EXPECT_TRUE(made->GetGameObject().CompareTag("MainCamera"));
    EXPECT_NE(made->GetGameObject().GetComponent<render::Camera>(), nullptr);
    EXPECT_EQ(GameCamera::FromMainCamera(other), made);
}

// Zoom and offset ease at 5 per second; the perspective distance is offset / zoom, the
// orthographic size zoom x 10 and its height the target's.
TEST_F(GameCameraTest, ZoomAndOffsetEaseIntoDistanceAndOrthographicSize) {
    auto* target = e.CreateObject("Target");
    camera->targetTransform = &target->GetTransform();
    auto* engineCamera = camera->GetGameObject().GetComponent<render::Camera>();
    e.Step(0.02f);
    struct Case {
        bool ortho;
        float zoom;
        float height, orthoSize;
    };
    // Heights come from the starting offset of 20: 20 / 0.83 is about 24.1. A zoom of 0 is divided
    // as 0.01, which gives 2000 and not infinity. An orthoSize of -1 marks the perspective cases,
    // where the size is not checked.
    const Case cases[] = {{false, 0.83f, 20 / 0.83f, -1},
                          {false, 1, 20, -1},
                          {true, 0.83f, 0, 8.3f},
                          {true, 1, 0, 10},
                          {false, 0, 20 / 0.01f, -1}};
    // The cases share one camera, so each eases from where the one before it ended.
    for (const Case& c : cases) {
        engineCamera->orthographic = c.ortho;
        camera->zoomLevel = c.zoom;
        // At 5 per second a frame of 0.2 s gives an easing factor of 1.
        for (int i = 0; i < 15; ++i) e.Step(0.2f);  // a long frame reaches the target at once
        EXPECT_NEAR(camera->GetTransform().Position().y, c.height, 1e-2f) << c.ortho << " " << c.zoom;
        if (c.ortho) EXPECT_NEAR(engineCamera->orthographicSize, c.orthoSize, 1e-3f) << c.zoom;
    }
    // Half way after one frame of 0.1 s (factor 0.5).
    engineCamera->orthographic = false;
    // The last case left the zoom at 0, so it is brought back and settled first; the next check is
    // then about the offset alone.
    camera->zoomLevel = 1;
    for (int i = 0; i < 15; ++i) e.Step(0.2f);
    // From 20 towards 30 with factor 0.5 gives 25.
    camera->cameraOffset = 30;
    e.Step(0.1f);
    EXPECT_NEAR(camera->lastCameraOffset, 25, 1e-3f);
    // Only 0.0005 away from the 25 reached above, so the eased value must stay put.
    camera->cameraOffset = 25.0005f;
    const float before = camera->lastCameraOffset;
    e.Step(0.1f);
    EXPECT_FLOAT_EQ(camera->lastCameraOffset, before) << "a change below 0.001 is not eased";
}

TEST_F(GameCameraTest, FollowsItsTargetFromAboveAndForgetsADestroyedOne) {
    auto* target = e.CreateObject("Target");
    target->GetTransform().SetPosition({3, 1, -4});
    camera->targetTransform = &target->GetTransform();
    camera->GetGameObject().GetComponent<render::Camera>()->orthographic = false;
    e.Step(0.02f);
    const engine::Vector3 p = camera->GetTransform().Position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 1 + 20, 1e-4) << "perspective: 20 units above at zoom 1";
    EXPECT_NEAR(p.z, -4, 1e-3);
    EXPECT_NEAR(camera->GetTransform().Forward().y, -1, 1e-4) << "looks straight down";

    // After the target is destroyed its handle must test false, and the camera must keep its last
    // place instead of reading a dead transform.
    engine::Destroy(target);
    e.Step(0.02f);
    e.Step(0.02f);
    EXPECT_FALSE(camera->targetTransform);
    EXPECT_NEAR(camera->GetTransform().Position().x, 3, 1e-4) << "stays where it was";
}

TEST_F(GameCameraTest, EachEffectIsPresentAtMostOnce) {
    // The repeats pass other arguments on purpose, so a second call that replaced the first effect
    // would show. Four kinds are on: blinded, vision, alarm and fade.
    camera->EnableBlindedEffect(5);
    camera->EnableBlindedEffect(9);
    camera->EnableVisionEffect("AlienVision");
    camera->EnableVisionEffect("Other");
    camera->EnableAlarmEffect();
    camera->EnableAlarmEffect();
    camera->EnableFadeTransitionEffect();
    camera->EnableFadeTransitionEffect();
    EXPECT_EQ(EffectCount(camera), 4);
    EXPECT_EQ(view->PostPasses().size(), 4u) << "each lays one pass over the picture";
    ASSERT_NE(camera->VisionEffect(), nullptr);
    EXPECT_EQ(*camera->VisionEffect(), "AlienVision") << "a second vision effect is ignored while one is on";
    EXPECT_EQ(camera->VisionEffectComponent()->EffectMaterial()->Shader(), "CameraEffects/AlienVision");

    camera->DisableVisionEffect();
    EXPECT_EQ(camera->VisionEffect(), nullptr);
    // No frame has passed since the disabling: the vision slot must be free at once for another
    // effect.
    camera->EnableVisionEffect("Other");
    EXPECT_EQ(*camera->VisionEffect(), "Other");

    // The alarm counts as off at once and leaves after its fade.
    camera->DisableAlarmEffect();
    EXPECT_FALSE(camera->IsAlarmOn());
    // Told to go a second time during its fade-out, the alarm must still leave just once and not
    // disturb the other three.
    camera->DisableAlarmEffect();
    Run(0.5f);
    EXPECT_EQ(EffectCount(camera), 3) << "blinded, vision and fade; nothing of the alarm";
    camera->EnableAlarmEffect();
    EXPECT_TRUE(camera->IsAlarmOn());
}

TEST_F(GameCameraTest, FadeTransitionStaysOnUntilItHasFadedBack) {
    camera->EnableFadeTransitionEffect();
    Run(0.5f);
    CameraEffect* fade = camera->FadeTransitionEffect();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1) << "black after its fade";

    camera->DisableFadeTransitionEffect();
    e.Step(0.05f);
    EXPECT_TRUE(camera->IsFadeTransitionOn()) << "still fading back";
    // Enabling during the fade back neither makes a second effect nor turns the running one round,
    // so the same pointer comes back with its alpha below 1.
    camera->EnableFadeTransitionEffect();  // ignored: the old one is still there
    EXPECT_EQ(camera->FadeTransitionEffect(), fade);
    EXPECT_LT(fade->Alpha(), 1);

    // The fade has removed itself after this, so the pointer taken above must not be used again.
    Run(0.5f);
    EXPECT_FALSE(camera->IsFadeTransitionOn());
    EXPECT_EQ(EffectCount(camera), 0);
    EXPECT_TRUE(view->PostPasses().empty()) << "its pass left with it";
    camera->DisableFadeTransitionEffect();  // nothing to hide
    camera->EnableFadeTransitionEffect();
    EXPECT_TRUE(camera->IsFadeTransitionOn());
}

TEST_F(GameCameraTest, BlindedEffectEndsAfterItsDurationAndIgnoresRepeats) {
    camera->EnableBlindedEffect(1.0f);
    // The checks fall at 0.6, 0.9 and 1.1 s of a 1 s blind. Had the repeat restarted or extended
    // it, it would still be on at 1.1 s.
    Run(0.6f);
    camera->EnableBlindedEffect(10.0f);  // does not extend the running one
    EXPECT_TRUE(camera->HasBlindedEffect());
    Run(0.3f);
    EXPECT_TRUE(camera->HasBlindedEffect());
    Run(0.2f);
    EXPECT_FALSE(camera->HasBlindedEffect());
    Run(0.1f);
    EXPECT_EQ(EffectCount(camera), 0);

    // A blind without time (or a broken one) is over at once.
    for (float bad : {0.0f, -3.0f, std::nanf("")}) {
        // NaN fails every ordered comparison, so a plain test for time having run out would never
        // end the blind. Each one must also be over before the next is enabled, since a repeat
        // during a running blind is ignored.
        camera->EnableBlindedEffect(bad);
        e.Step(0.02f);
        EXPECT_FALSE(camera->HasBlindedEffect()) << bad;
    }
}

// A 2 s blind covers the screen whole for 1.75 s and lifts over the last 0.25 s; the fade to
// black told to go back while still darkening turns black at once and fades from there.
TEST_F(GameCameraTest, BlindLiftsInItsLastQuarterSecondAndTheFadeBackStartsBlack) {
    camera->EnableBlindedEffect(2.0f);
    e.Step(0.02f);
    struct Sample {
        float at, alpha;
    };
    // The step above already used 0.02 s of the blind, so the samples count from there.
    float now = 0.02f;
    // At 1.875 s half of the last 0.25 s is left, hence alpha 0.5; at 1.95 s it is 0.05 / 0.25 =
    // 0.2.
    for (const Sample s : {Sample{0.3f, 1}, Sample{0.6f, 1}, Sample{0.9f, 1}, Sample{1.2f, 1}, Sample{1.5f, 1},
                           Sample{1.7f, 1}, Sample{1.875f, 0.5f}, Sample{1.95f, 0.2f}}) {
        e.Step(s.at - now);  // steps of at most 0.3 s, as the loop takes them
        now = s.at;
        ASSERT_NE(camera->BlindedEffect(), nullptr);
        EXPECT_NEAR(camera->BlindedEffect()->Alpha(), s.alpha, 0.03f) << s.at;
    }

    camera->EnableFadeTransitionEffect();
    e.Step(0.1f);
    ASSERT_NE(camera->FadeTransitionEffect(), nullptr);
    EXPECT_LT(camera->FadeTransitionEffect()->Alpha(), 0.9f) << "still darkening";
    // Alpha is read without a step in between, so the jump to black has to happen inside this
    // call.
    camera->DisableFadeTransitionEffect();
    EXPECT_FLOAT_EQ(camera->FadeTransitionEffect()->Alpha(), 1) << "black at once";
}

// The match scene's camera springs after its target and jumps when it is more than 5 units off.
TEST(SmoothGameCamera, DampsSmallMovesAndJumpsLargeOnes) {
    engine::Engine e;
    GameCamera* camera = GameCamera::FromMainCamera(e);
    ASSERT_NE(dynamic_cast<SmoothGameCamera*>(camera), nullptr) << "a main camera made for the match follows smoothly";
    camera->GetGameObject().GetComponent<render::Camera>()->orthographic = false;
    auto* target = e.CreateObject("Target");
    camera->targetTransform = &target->GetTransform();
    e.Step(0.02f);
    // The resting place of the camera for a target at p: 20 units above it, the perspective
    // distance at zoom 1.
    auto over = [&](engine::Vector3 p) { return engine::Vector3{p.x, p.y + 20, p.z}; };
    EXPECT_NEAR(engine::Vector3::Distance(camera->GetTransform().Position(), over({0, 0, 0})), 0, 1e-3f);
    struct Move {
        engine::Vector3 to;
        bool jumps;
    };
    // The target moves by 3, 4.5, 9 and 7.5 units in turn, so the first two stay under the limit
    // of 5 and the last two exceed it.
    for (const Move& m :
         {Move{{3, 0, 0}, false}, Move{{3, 0, 4.5f}, false}, Move{{12, 0, 4.5f}, true}, Move{{12, 0, -3}, true}}) {
        const engine::Vector3 from = camera->GetTransform().Position();
        target->GetTransform().SetPosition(m.to);
        e.Step(0.02f);
        const float left = engine::Vector3::Distance(camera->GetTransform().Position(), over(m.to));
        if (m.jumps) {
            EXPECT_NEAR(left, 0, 1e-3f) << "jumped to " << m.to.x << "," << m.to.z;
            continue;
        }
        EXPECT_GT(left, 0.5f) << "damped, not there in one frame";
        EXPECT_LT(left, engine::Vector3::Distance(from, over(m.to))) << "but on its way";
        // 3 s of frames let the spring come to rest, so the next move is measured from the
        // target's old place and not from a camera lagging behind it.
        for (int i = 0; i < 150; ++i) e.Step(0.02f);
        EXPECT_NEAR(engine::Vector3::Distance(camera->GetTransform().Position(), over(m.to)), 0, 0.01f) << "settled";
    }
}

}  // namespace
