#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "world/CameraEffect.h"
#include "world/GameCamera.h"

namespace {

int EffectCount(GameCamera* camera) {
  return static_cast<int>(camera->GetGameObject().GetComponentsInChildren<CameraEffect>(true).size());
}

struct GameCameraTest : ::testing::Test {
  engine::Engine e;
  GameCamera* camera = nullptr;
  render::Camera* view = nullptr;

  void SetUp() override {
    auto* go = e.CreateObject("Main Camera");
    go->SetTag("MainCamera");
    view = go->AddComponent<render::Camera>();
    camera = GameCamera::FromMainCamera(e);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) e.Step(0.05f);
  }
};

TEST_F(GameCameraTest, FindsOrMakesTheMainCamera) {
  EXPECT_EQ(&camera->GetGameObject(), &view->GetGameObject());
  EXPECT_EQ(GameCamera::FromMainCamera(e), camera) << "not added twice";

  engine::Engine other;
  GameCamera* made = GameCamera::FromMainCamera(other);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject().Name(), "Main Camera");
  EXPECT_TRUE(made->GetGameObject().CompareTag("MainCamera"));
  EXPECT_NE(made->GetGameObject().GetComponent<render::Camera>(), nullptr);
  EXPECT_EQ(GameCamera::FromMainCamera(other), made);
}

TEST_F(GameCameraTest, FollowsItsTargetFromAboveAndForgetsADestroyedOne) {
  auto* target = e.CreateObject("Target");
  target->GetTransform().SetPosition({3, 1, -4});
  camera->targetTransform = &target->GetTransform();
  e.Step(0.02f);
  const engine::Vector3 p = camera->GetTransform().Position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 1 + GameCamera::kTargetOffset.y, 1e-4);
  EXPECT_NEAR(p.z, -4, 1e-4);
  EXPECT_NEAR(camera->GetTransform().Forward().y, -1, 1e-4) << "looks straight down";

  engine::Destroy(target);
  e.Step(0.02f);
  e.Step(0.02f);
  EXPECT_FALSE(camera->targetTransform);
  EXPECT_NEAR(camera->GetTransform().Position().x, 3, 1e-4) << "stays where it was";
}

TEST_F(GameCameraTest, EachEffectIsPresentAtMostOnce) {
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
  EXPECT_EQ(camera->VisionCameraEffect()->EffectMaterial()->Shader(), "CameraEffects/AlienVision");

  camera->DisableVisionEffect();
  EXPECT_EQ(camera->VisionEffect(), nullptr);
  camera->EnableVisionEffect("Other");
  EXPECT_EQ(*camera->VisionEffect(), "Other");

  // The alarm counts as off at once and leaves after its fade.
  camera->DisableAlarmEffect();
  EXPECT_FALSE(camera->IsAlarmOn());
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
  camera->EnableFadeTransitionEffect();  // ignored: the old one is still there
  EXPECT_EQ(camera->FadeTransitionEffect(), fade);
  EXPECT_LT(fade->Alpha(), 1);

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
    camera->EnableBlindedEffect(bad);
    e.Step(0.02f);
    EXPECT_FALSE(camera->HasBlindedEffect()) << bad;
  }
}

}  // namespace
