/*
 * Checks how a lake hands out its fish: which one takes a player's bait, which ones flee, and how
 * they move between the active list and the reuse pool. Fish are placed by hand at known distances
 * from the rod, one lake call is made, and the resulting states are read back. Where time matters,
 * the engine is stepped so that the fish update themselves. The last test covers the two area
 * checks, which need no fish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fishing/FishingWorldTemplates.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/LocalMapLake.h"
#include "match/GamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

using S = LocalLakeFishState;

// A free-swimming fish of the lake at a point, facing +x.
LocalLakeFish* AddFish(LocalMapLake* lake, engine::Vector3 at) {
    // The fish is created beside the lake under the same parent, not below it, as the lake does
    // with its own new fish.
    auto* go = engine::GameObject::Create("Fish", lake->GetTransform().Parent());
    engine::GameObject::Create("Body", &go->GetTransform());
    auto* fish = go->AddComponent<LocalLakeFish>();
    go->GetTransform().SetPosition(at);
    fish->SetLocalLake(lake);
    fish->Init();
    // The target lies 1.5 ahead on x, measured from the position set above, so the position must
    // come first.
    fish->SetTargetPosition(at + engine::Vector3{1.5f, 0, 0});
    fish->SetDefaultState();
    // The lake did not make this fish, so it is entered in the active list by hand; otherwise the
    // lake would neither choose nor scare it.
    lake->activedFishes.emplace_back(fish);
    return fish;
}

// The choice goes in steps: the player's own charmed fish, then the first free one in list order
// within 1 of the rod, then a new one. Other free fish within 2 flee, and a fish on another
// player's bait is left alone. Both limits are inclusive.
TEST(LocalMapLake, SetBaitedFishPicksTheFishAndScaresTheOthers) {
    enum Kind { Free, BaitOther, CharmSelf };
    struct Fish {
        float x;  // distance from the rod along x
        Kind kind;
    };
    // Both markers are negative so they cannot clash with an index into the fish list.
    constexpr int kNew = -1, kNone = -2;
    struct Case {
        const char* name;
        std::vector<Fish> fish;
        bool hasTemplate;
        int chosen;  // index into fish, kNew for a new fish, kNone when none could be made
        std::vector<S> after;
    };
    const Case cases[] = {
        {"free fish within 1", {{0.5f, Free}, {1.5f, Free}, {3.0f, Free}}, true, 0, {S::Bait, S::Runaway, S::Idle}},
        {"first in list order, not nearest", {{0.9f, Free}, {0.2f, Free}}, true, 0, {S::Bait, S::Runaway}},
        {"a fish on another bait is skipped and stays", {{0.5f, BaitOther}, {0.8f, Free}}, true, 1, {S::Bait, S::Bait}},
        {"own charmed fish wins over a nearer one", {{3.0f, CharmSelf}, {0.2f, Free}}, true, 0, {S::Bait, S::Runaway}},
        {"none within 1: a new one", {{1.5f, Free}, {2.5f, Free}}, true, kNew, {S::Runaway, S::Idle}},
        {"exactly 1 takes, exactly 2 flees", {{1.0f, Free}, {2.0f, Free}}, true, 0, {S::Bait, S::Runaway}},
        {"no fish template: none, still scares", {{1.5f, Free}, {5.0f, Free}}, false, kNone, {S::Runaway, S::Idle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each row keeps fish and templates of one case out of the next.
        engine::Engine e;
        // New fish are made from the registered template, so leaving it out is how the row without
        // one forces a failure.
        if (c.hasTemplate) FishingWorldTemplates::Register(e);
        engine::LogCapture log;
        auto* mapRoot = e.CreateObject("Map");
        auto* lake = engine::GameObject::Create("Lake", &mapRoot->GetTransform())->AddComponent<LocalMapLake>();
        auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
        auto* other = e.CreateObject("Q")->AddComponent<GamePlayer>();
        player->fishing.fishingRodPosition = {10, 0, 10};
        player->fishing.isFishing = true;
        // A baited fish lasts only while its player fishes, so the second player is marked as
        // fishing too.
        other->fishing.isFishing = true;
        std::vector<LocalLakeFish*> fish;
        for (const Fish& f : c.fish) {
            // Fish share the rod's y and z, which makes the x offset the whole distance.
            engine::Vector3 at{10 + f.x, 0, 10};
            LocalLakeFish* made = AddFish(lake, at);
            if (f.kind == BaitOther) made->SetBaitedState(other);
            if (f.kind == CharmSelf) {
                made->SetCharmState(player->fishing.fishingRodPosition);
                // The charm state is given a point and no player, so the owner that makes this
                // fish the player's own is set separately.
                made->playerBaitOwner = player;
            }
            fish.push_back(made);
        }

        lake->SetBaitedFish(player, 7.5f);

        // Fish were added in row order, so index i means the same fish in the row, in the lake's
        // list and here.
        for (size_t i = 0; i < fish.size(); ++i) EXPECT_EQ(fish[i]->state, c.after[i]) << "fish " << i;
        LocalLakeFish* mine = lake->FishOf(player);
        if (c.chosen == kNone) {
            EXPECT_EQ(mine, nullptr);
            EXPECT_TRUE(log.Contains("Faile to create baited fish on (10.00, 0.00, 10.00)"));
        } else if (c.chosen == kNew) {
            ASSERT_NE(mine, nullptr);
            EXPECT_EQ(std::find(fish.begin(), fish.end(), mine), fish.end());
            EXPECT_FLOAT_EQ(mine->weight, 7.5f);
            EXPECT_EQ(mine->state, S::Bait);
            EXPECT_EQ(mine->GetTransform().Parent(), &mapRoot->GetTransform()) << "made beside the lake";
            // Lake at the origin, rod at (10, 0, 10): 2 units back towards the lake.
            const float back = 10.0f - 2.0f / std::sqrt(2.0f);
            // The way back to the lake is the diagonal (-1, 0, -1), so 2 units along it take 2 /
            // √2 = 1.414 off each axis, leaving 8.586.
            EXPECT_NEAR(mine->GetTransform().Position().x, back, 1e-4f);
            EXPECT_NEAR(mine->GetTransform().Position().z, back, 1e-4f);
        } else {
            EXPECT_EQ(mine, fish[static_cast<size_t>(c.chosen)]);
        }
    }
}

// Follows one fish through flight, pool, bait and hook, then resets the lake while it is hooked.
TEST(LocalMapLake, ScaredAndHookedFishAndTheReset) {
    engine::Engine e;
    FishingWorldTemplates::Register(e);
    auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
    lake->validSwimingZone = {10, 10};
    auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
    player->fishing.fishingRodPosition = {0, 0, 0};
    player->fishing.isFishing = true;
    auto* near = AddFish(lake, {1.5f, 0, 0});
    auto* far = AddFish(lake, {2.5f, 0, 0});
    // Scaring by a point alone uses the same reach of 2 but gives nobody a fish: 1.5 flees, 2.5
    // stays.
    lake->SetBaitedFishingPoint({0, 0, 0});
    EXPECT_EQ(near->state, S::Runaway);
    EXPECT_EQ(far->state, S::Idle);
    e.StepFrames(40, 0.05f);  // 2 s: the scared fish has faded out (1.5 s) and is back in the pool
    EXPECT_FALSE(near->GetGameObject().ActiveSelf());
    EXPECT_EQ(lake->ActivedFishes().size(), 1u);
    ASSERT_EQ(lake->fishes.size(), 1u);
    EXPECT_EQ(lake->fishes.front().Get(), near);

    // The rod moves well away from the fish still swimming, so no active fish is in reach and the
    // lake has to supply one, taking it from the pool before making another.
    player->fishing.fishingRodPosition = {-6, 0, 0};
    lake->SetBaitedFish(player, 3);
    LocalLakeFish* mine = lake->FishOf(player);
    ASSERT_EQ(mine, near) << "the pooled fish is reused for the bait";
    mine->SetHookedState();
    EXPECT_EQ(mine->state, S::Hooked);

    lake->AddFishingPlayer(player);
    // Adding the same player again must leave one entry.
    lake->AddFishingPlayer(player);
    EXPECT_EQ(lake->playerFishing.size(), 1u);
    lake->Reset();
    EXPECT_TRUE(lake->ActivedFishes().empty());
    // Reset returns both fish to the pool at once, even the hooked one and the one still active,
    // so being in the pool does not mean being switched off. The list of fishing players is kept.
    EXPECT_EQ(lake->fishes.size(), 2u);
    EXPECT_TRUE(far->GetGameObject().ActiveSelf()) << "old fish keep swimming until their lives end";
    EXPECT_EQ(lake->playerFishing.size(), 1u);
}

// Bait and hook are tied to the player's isFishing flag, which the fish checks as the engine
// steps.
TEST(LocalMapLake, ABaitedOrHookedFishVanishesWhenItsPlayerStopsFishing) {
    for (bool hooked : {false, true}) {
        SCOPED_TRACE(hooked ? "hooked" : "baited");
        engine::Engine e;
        FishingWorldTemplates::Register(e);
        auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
        lake->validSwimingZone = {10, 10};
        auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
        player->fishing.fishingRodPosition = {3, 0, 0};
        player->fishing.isFishing = true;
        // The lake has no fish yet, so this one is newly made from the template.
        lake->SetBaitedFish(player, 2);
        LocalLakeFish* fish = lake->FishOf(player);
        ASSERT_NE(fish, nullptr);
        if (hooked) fish->SetHookedState();
        e.StepFrames(5, 0.05f);
        EXPECT_EQ(lake->FishOf(player), fish) << "kept while the player fishes";
        player->fishing.isFishing = false;
        // One frame is enough here, unlike a scared fish, which takes 1.5 s to fade out.
        e.StepFrames(1, 0.05f);
        EXPECT_EQ(lake->FishOf(player), nullptr);
        EXPECT_FALSE(fish->GetGameObject().ActiveSelf()) << "gone at once";
        // A lifetime below 0 marks the fish as finished.
        EXPECT_LT(fish->lifeTime, 0);
    }
}

// The two areas are separate boxes. The lake box is the collider, given by its full size around
// the lake's position; the swimming zone is given by half sizes around the position plus
// spawnOffset.
TEST(LocalMapLake, LakeAndSwimmingPoints) {
    engine::Engine e;
    auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
    lake->GetTransform().SetPosition({100, 0, 0});
    lake->spawnOffset = {0, 0, 10};
    lake->validSwimingZone = {4, 2};
    EXPECT_FALSE(lake->IsValidLakePoint({100, 0, 0})) << "no collider";
    EXPECT_EQ(lake->Center(), (engine::Vector3{100, 0, 0})) << "no collider: the lake's position";
    // Size (6, 2, 6) reaches 3, 1 and 3 from the centre, so (103, 1, -3) lies on a corner and
    // still counts, while x = 103.1 or y = 1.5 is out.
    lake->collider = LocalMapLake::Collider{{0, 0, 0}, {6, 2, 6}};
    struct Case {
        engine::Vector3 p;
        bool lake;
        bool swim;
    };
    // The swimming zone is centred on (100, 0, 10) and spans x 96 to 104 and z 8 to 12, edges
    // included. Height is ignored, so y = 50 passes; the lake's own position fails because its z
    // is 0.
    const Case cases[] = {
        {{100, 0, 0}, true, false},      {{103, 1, -3}, true, false},     {{103.1f, 0, 0}, false, false},
        {{100, 1.5f, 0}, false, false},  {{104, 50, 12}, false, true},    {{96, 0, 8}, false, true},
        {{104.1f, 0, 10}, false, false}, {{100, 0, 12.5f}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lake->IsValidLakePoint(c.p), c.lake) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(lake->IsValidSwimingPoint(c.p), c.swim) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
}

}  // namespace
