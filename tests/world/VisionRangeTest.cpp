#include <gtest/gtest.h>

#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "world/InteractableActor.h"
#include "world/LocalPlayerVision.h"
#include "world/VisionRange.h"

namespace {

GameRunner* StartRunner(engine::Engine& e, float normal, float turncloak) {
  auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
  runner->NetworkStart();
  runner->settings.visionNormalModifier = normal;
  runner->settings.visionTurncloakModifier = turncloak;
  return runner;
}

TEST(VisionRange, RadiusByRoleLightsAndModifiers) {
  struct Case {
    const char* what;
    GamePlayerRole role;
    bool lights;
    float expected;
  };
  const Case cases[] = {
      {"crewmate", GamePlayerRole::Crewmate, false, 12 * 0.75f},
      {"crewmate under lights", GamePlayerRole::Crewmate, true, 2.4f},
      {"turncloak", GamePlayerRole::Turncloak, false, 12 * 1.5f},
      {"turncloak ignores lights", GamePlayerRole::Turncloak, true, 12 * 1.5f},
      {"no role", GamePlayerRole::None, false, 12 * 0.75f},
  };
  engine::Engine e;
  auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
  EXPECT_FLOAT_EQ(VisionRangeFor(nullptr), 12.0f);
  auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
  player->role = GamePlayerRole::Turncloak;
  EXPECT_FLOAT_EQ(VisionRangeFor(player), 12.0f) << "no runner: modifiers of 1";

  StartRunner(e, 0.75f, 1.5f);
  for (const Case& c : cases) {
    player->role = c.role;
    player->isAffectedByLights = c.lights;
    EXPECT_FLOAT_EQ(VisionRangeFor(player), c.expected) << c.what;
    actor->SetVisionRangeByGamePlayer(player);
    EXPECT_FLOAT_EQ(actor->visionRangeRadius, c.expected) << c.what;
  }
  actor->SetVisionRangeByGamePlayer(nullptr);
  EXPECT_FLOAT_EQ(actor->visionRangeRadius, 12.0f);
}

TEST(LocalPlayerVision, BlendsTowardsTheLocalPlayersRadiusOverHalfASecond) {
  engine::Engine e;
  auto* vision = e.CreateObject("Vision")->AddComponent<LocalPlayerVision>();
  EXPECT_FLOAT_EQ(vision->radius, 12.0f);
  EXPECT_FLOAT_EQ(vision->TargetRadius(), 12.0f) << "no runner";
  GameRunner* runner = StartRunner(e, 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(vision->TargetRadius(), 12.0f) << "no local player";

  auto* local = e.CreateObject("Local")->AddComponent<GamePlayer>();
  local->role = GamePlayerRole::Crewmate;
  local->isAffectedByLights = true;
  runner->localPlayer = local;
  EXPECT_FLOAT_EQ(vision->TargetRadius(), 2.4f);

  vision->MarkAsDirty();
  EXPECT_FLOAT_EQ(vision->radius, 12.0f) << "nothing moves before a frame";
  e.Step(0.25f);
  EXPECT_NEAR(vision->radius, 7.2f, 1e-4f) << "half way";
  EXPECT_TRUE(vision->IsBlending());

  // Lights repaired half way: the blend restarts from where it is.
  local->isAffectedByLights = false;
  vision->MarkAsDirty();
  e.Step(0.25f);
  EXPECT_NEAR(vision->radius, (7.2f + 6.0f) / 2, 1e-4f);
  e.Step(0.2f);
  EXPECT_TRUE(vision->IsBlending());
  e.Step(0.05f);
  EXPECT_FLOAT_EQ(vision->radius, 6.0f);
  EXPECT_FALSE(vision->IsBlending());

  // Scaled time: a paused game holds the blend.
  local->role = GamePlayerRole::Turncloak;
  vision->MarkAsDirty();
  e.SetTimeScale(0);
  e.Step(1.0f);
  EXPECT_FLOAT_EQ(vision->radius, 6.0f);
  e.SetTimeScale(1);
  e.Step(0.3f);
  e.Step(0.3f);
  EXPECT_FLOAT_EQ(vision->radius, 12.0f);
}

}  // namespace
