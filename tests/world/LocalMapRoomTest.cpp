#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/LocalMapRoom.h"

namespace {

TEST(LocalMapRoom, RecordsItsSpawnsAndSwitchesItsFog) {
  engine::Engine e;
  auto* root = e.CreateObject("Room");
  root->GetTransform().SetPosition({10, 0, 0});
  auto* room = root->AddComponent<LocalMapRoom>();
  room->roomType = GameRoomType::Spawn;
  auto* spawns = engine::GameObject::Create("Spawns", &root->GetTransform());
  for (float x : {1.0f, -2.0f}) {
    auto* spot = engine::GameObject::Create("Spot", &spawns->GetTransform());
    spot->GetTransform().SetLocalPosition({x, 0, 3});
    spot->GetTransform().SetLocalEulerAngles({0, 90, 0});
  }
  auto* fog = engine::GameObject::Create("Fog", &root->GetTransform());
  room->fogRevealers.emplace_back(fog);

  room->Init();
  EXPECT_FALSE(fog->ActiveSelf());
  ASSERT_EQ(room->SpawnPoints().size(), 2u);
  EXPECT_FLOAT_EQ(room->SpawnPoints()[0].position.x, 11) << "world positions";
  EXPECT_FLOAT_EQ(room->SpawnPoints()[1].position.x, 8);
  EXPECT_NEAR(room->SpawnPoints()[1].rotation.EulerAngles().y, 90, 1e-3);

  room->RevealFog();
  EXPECT_TRUE(fog->ActiveSelf());
  room->Reset();
  EXPECT_FALSE(fog->ActiveSelf());
  room->Init();
  EXPECT_EQ(room->SpawnPoints().size(), 2u) << "a second Init does not add the spawns again";

  engine::Destroy(fog);
  e.Step(0.02f);
  room->RevealFog();  // a destroyed revealer is skipped
}

}  // namespace
