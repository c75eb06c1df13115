#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fishing/LocalMapLake.h"
#include "fishing/LocalMapLakeFish.h"
#include "match/GamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

using S = LocalMapLakeFishState;

TEST(LocalMapLake, SetBaitedFishPicksTheFishAndScaresTheOthers) {
  enum Kind { Swim, BaitOther, BaitSelf };
  struct Fish {
    float x;  // distance from the rod along x
    Kind kind;
  };
  constexpr int kNew = -1, kNone = -2;
  struct Case {
    const char* name;
    std::vector<Fish> fish;
    size_t pool;
    int chosen;  // index into fish, kNew for a new fish, kNone when none could be made
    std::vector<S> after;
  };
  const Case cases[] = {
      {"nearest free fish within 1", {{0.5f, Swim}, {1.5f, Swim}, {3.0f, Swim}}, 4, 0, {S::Bait, S::RunAway, S::Swim}},
      {"first in pool order, not nearest", {{0.9f, Swim}, {0.2f, Swim}}, 4, 0, {S::Bait, S::RunAway}},
      {"a fish on another bait is skipped and stays", {{0.5f, BaitOther}, {0.8f, Swim}}, 4, 1, {S::Bait, S::Bait}},
      {"own fish wins over a nearer one", {{3.0f, BaitSelf}, {0.2f, Swim}}, 4, 0, {S::Bait, S::RunAway}},
      {"none within 1: a new one", {{1.5f, Swim}, {2.5f, Swim}}, 4, kNew, {S::RunAway, S::Swim}},
      {"exactly 1 and 2 count as within", {{1.0f, Swim}, {2.0f, Swim}}, 4, 0, {S::Bait, S::RunAway}},
      {"pool empty: none, still scares", {{1.5f, Swim}, {5.0f, Swim}}, 2, kNone, {S::RunAway, S::Swim}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    engine::LogCapture log;
    auto* lakeObject = e.CreateObject("Lake");
    auto* lake = lakeObject->AddComponent<LocalMapLake>();
    lake->poolSize = c.pool;
    lake->Init();
    auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
    auto* other = e.CreateObject("Q")->AddComponent<GamePlayer>();
    player->fishingRodPosition = {10, 0, 10};
    std::vector<LocalMapLakeFish*> fish;
    for (const Fish& f : c.fish) {
      engine::Vector3 at{10 + f.x, 0, 10};
      LocalMapLakeFish* made = lake->SpawnFish(at, 1);
      ASSERT_NE(made, nullptr);
      if (f.kind == BaitOther) made->SetBait(other, at);
      if (f.kind == BaitSelf) made->SetBait(player, at);
      fish.push_back(made);
    }

    lake->SetBaitedFish(player, 7.5f);

    for (size_t i = 0; i < fish.size(); ++i) EXPECT_EQ(fish[i]->state, c.after[i]) << "fish " << i;
    LocalMapLakeFish* mine = lake->FishOf(player);
    if (c.chosen == kNone) {
      EXPECT_EQ(mine, nullptr);
      EXPECT_TRUE(log.Contains("Faile to create baited fish on (10.00, 0.00, 10.00)"));
    } else if (c.chosen == kNew) {
      ASSERT_NE(mine, nullptr);
      EXPECT_EQ(std::find(fish.begin(), fish.end(), mine), fish.end());
      EXPECT_FLOAT_EQ(mine->weight, 7.5f);
      EXPECT_EQ(mine->state, S::Bait);
      // Lake at the origin, rod at (10, 0, 10): 2 units back towards the lake.
      const float back = 10.0f - 2.0f / std::sqrt(2.0f);
      EXPECT_NEAR(mine->GetTransform().Position().x, back, 1e-4f);
      EXPECT_NEAR(mine->GetTransform().Position().z, back, 1e-4f);
    } else {
      EXPECT_EQ(mine, fish[static_cast<size_t>(c.chosen)]);
    }
  }
}

TEST(LocalMapLake, ScaredHookedAndCaughtFishLeaveThroughThePool) {
  engine::Engine e;
  auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
  lake->poolSize = 3;
  lake->Init();
  lake->Init();
  auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
  player->fishingRodPosition = {0, 0, 0};
  auto* near = lake->SpawnFish({1.5f, 0, 0}, 1);
  auto* far = lake->SpawnFish({2.5f, 0, 0}, 1);
  lake->SetBaitedFishingPoint({0, 0, 0});
  EXPECT_EQ(near->state, S::RunAway);
  EXPECT_EQ(far->state, S::Swim);
  e.StepFrames(40, 0.05f);  // 2 s: the scared fish is back in the pool
  EXPECT_EQ(near->state, S::Idle);
  EXPECT_EQ(lake->ActiveFishes().size(), 1u);

  lake->SetBaitedFish(player, 3);
  lake->SetHookedFish(player);
  ASSERT_NE(lake->FishOf(player), nullptr);
  EXPECT_EQ(lake->FishOf(player)->state, S::Hooked);
  lake->ReleasePlayerFish(player, true);
  EXPECT_EQ(lake->FishOf(player), nullptr);
  EXPECT_EQ(lake->ActiveFishes().size(), 1u);

  lake->AddFishingPlayer(player);
  lake->AddFishingPlayer(player);
  EXPECT_EQ(lake->FishingPlayers().size(), 1u);
  lake->Reset();
  EXPECT_TRUE(lake->ActiveFishes().empty());
  EXPECT_EQ(lake->FishingPlayers().size(), 1u);
}

TEST(LocalMapLake, ABaitedOrHookedFishVanishesWhenItsPlayerStopsFishing) {
  for (bool hooked : {false, true}) {
    SCOPED_TRACE(hooked ? "hooked" : "baited");
    engine::Engine e;
    auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
    lake->poolSize = 2;
    lake->Init();
    auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
    player->fishingRodPosition = {3, 0, 0};
    player->isFishing = true;
    lake->SetBaitedFish(player, 2);
    if (hooked) lake->SetHookedFish(player);
    LocalMapLakeFish* fish = lake->FishOf(player);
    ASSERT_NE(fish, nullptr);
    e.StepFrames(5, 0.05f);
    EXPECT_EQ(lake->FishOf(player), fish) << "kept while the player fishes";
    player->isFishing = false;
    e.StepFrames(1, 0.05f);
    EXPECT_EQ(lake->FishOf(player), nullptr);
    EXPECT_FALSE(fish->GetGameObject().ActiveSelf()) << "gone at once";
  }
}

TEST(LocalMapLake, LakeAndSwimmingPoints) {
  engine::Engine e;
  auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
  lake->GetTransform().SetPosition({100, 0, 0});
  lake->spawnOffset = {0, 0, 10};
  lake->swimZoneHalfExtents = {4, 0, 2};
  EXPECT_FALSE(lake->IsValidLakePoint({100, 0, 0})) << "no collider";
  lake->collider = LocalMapLake::Collider{{0, 0, 0}, {6, 2, 6}};
  struct Case {
    engine::Vector3 p;
    bool lake;
    bool swim;
  };
  const Case cases[] = {
      {{100, 0, 0}, true, false},   {{103, 1, -3}, true, false}, {{103.1f, 0, 0}, false, false},
      {{100, 1.5f, 0}, false, false}, {{104, 50, 12}, false, true}, {{96, 0, 8}, false, true},
      {{104.1f, 0, 10}, false, false}, {{100, 0, 12.5f}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lake->IsValidLakePoint(c.p), c.lake) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_EQ(lake->IsValidSwimingPoint(c.p), c.swim) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
}

}  // namespace
