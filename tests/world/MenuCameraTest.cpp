/*
 * Checks how the menu cameras set the size and position of an orthographic camera. Each test
 * builds its own CameraRig, adds one camera component to the rig's object, steps the engine in
 * frames of 1/60 second and compares the result with the rig's starting values.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "tests/support/UiTestKit.h"
#include "world/SmoothFollowCamera.h"
#include "world/StaticCamera.h"

namespace {

// The tests' expected numbers build on this start position and size, so changing either means
// recomputing them.
struct CameraRig {
    CameraRig() {
        testsupport::InstallUi(e, 1920, 1080);
        go = e.CreateObject("MainCamera");
        go->GetTransform().SetPosition({1, 10, -5});
        camera = go->AddComponent<render::Camera>();
        camera->orthographicSize = 6;
    }
    engine::Engine e;
    engine::GameObject* go = nullptr;
    render::Camera* camera = nullptr;
};

TEST(MenuCameraTest, FixedWidthFitAndEasedZoom) {
    CameraRig rig;
    auto* cam = rig.go->AddComponent<StaticCamera>();
    cam->scalingType = CameraScalingType::FixedWidth;
    cam->UpdateCameraSize();
    // 20 world units across 1920 pixels, scaled to 1080 pixels of height, give 11.25.
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 20.0f / 1920 * 1080);
    cam->zoomFactor = 0.88f;
    // The zoom eases in over frames, so five seconds pass before the size is compared with 11.25 *
    // 0.88 = 9.9, within a tolerance.
    for (int i = 0; i < 300; ++i) rig.e.Step(1.0f / 60);
    EXPECT_NEAR(rig.camera->orthographicSize, 20.0f / 1920 * 1080 * 0.88f, 1e-3f);
    // Without a shake the static camera never moves.
    EXPECT_FLOAT_EQ(rig.go->GetTransform().Position().y, 10.0f);
}

TEST(MenuCameraTest, ShakeDiesOutAndNoneScalingKeepsTheSize) {
    CameraRig rig;
    auto* cam = rig.go->AddComponent<StaticCamera>();
    rig.e.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 6.0f);
    cam->StartScreenShake(2.0f, 0.5f);
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        rig.e.Step(1.0f / 60);
        // Collected over all frames, since a shaking camera may pass close to its start in any
        // single one.
        moved = moved || (rig.go->GetTransform().Position() - engine::Vector3{1, 10, -5}).Magnitude() > 1e-4f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(cam->shakeDuration, 0.0f);
    // Stillness is measured from where the camera stands after the shake, not from its start
    // position.
    const engine::Vector3 rest = rig.go->GetTransform().Position();
    rig.e.StepFrames(10, 1.0f / 60);
    EXPECT_FLOAT_EQ((rig.go->GetTransform().Position() - rest).Magnitude(), 0.0f);
}

TEST(MenuCameraTest, FollowCameraKeepsItsOffsetFromTheTarget) {
    CameraRig rig;
    auto* cam = rig.go->AddComponent<SmoothFollowCamera>();
    rig.e.Step(1.0f / 60);
    cam->zoomFactor = 0.5f;
    rig.e.StepFrames(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 6.0f);  // no target: no zoom easing, no motion
    engine::GameObject* target = rig.e.CreateObject("Target");
    target->GetTransform().SetPosition({4, 0, 2});
    // The camera's start position serves as the offset: target (4, 0, 2) plus (1, 10, -5) gives
    // the expected (5, 10, -3). The zoom of 0.5 set earlier now takes effect too, easing 6 to 3.
    cam->cameraTarget = target;
    for (int i = 0; i < 600; ++i) rig.e.Step(1.0f / 60);
    const engine::Vector3 p = rig.go->GetTransform().Position();
    EXPECT_NEAR(p.x, 5.0f, 1e-2f);
    EXPECT_NEAR(p.y, 10.0f, 1e-2f);
    EXPECT_NEAR(p.z, -3.0f, 1e-2f);
    EXPECT_NEAR(rig.camera->orthographicSize, 3.0f, 1e-2f);
}

}  // namespace
