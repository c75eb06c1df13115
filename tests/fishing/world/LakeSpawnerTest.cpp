/*
 * Checks how a lake fills itself with fish and how it lets a cast rod attract one. The first test
 * counts fish over time for each mix of pre-warming and periodic spawning. The second calls the
 * charm check directly with one condition changed at a time, without stepping a frame. The last
 * lets the lake's own timed pass find the fish, then follows it to the hook, back off again, and
 * on to the player leaving the lake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "fishing/FishingWorldTemplates.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/LocalMapLake.h"
#include "match/GamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using S = LocalLakeFishState;
using engine::Vector3;

TEST(LocalMapLakeSpawner, PrewarmAndPeriodicSpawning) {
    struct Case {
        const char* name;
        bool spawnFishes, preWarm;
        int frequency;
        size_t afterInit, afterFirstFrame, at4s, at12s;  // fish after Init, the first frame, 4.1 s and 12.5 s
    };
    // A frequency of 20 per minute means one fish every 60 / 20 = 3 s, the first on the first
    // frame. Spawns at about 0.1, 3.1, 6.1, 9.1 and 12.1 s give 2 fish by 4.1 s and 5 by 12.5 s.
    // With 30 pre-warmed fish and the default maximum of 30, one more is still added, and then the
    // count stays at 31.
    const Case cases[] = {
        {"both on: 30, then 31", true, true, 20, 30, 31, 31, 31},
        {"spawner only: one now and one every 3 s", true, false, 20, 0, 1, 2, 5},
        {"pre-warm only: the 30 starting fish", false, true, 20, 30, 30, 30, 30},
        {"frequency 0: one spawn on the first frame", true, false, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        FishingWorldTemplates::Register(e);
        auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
        // The settings go in before Init, because pre-warming takes place inside it and the fish
        // are counted straight afterwards.
        lake->spawnFishes = c.spawnFishes;
        lake->preWarm = c.preWarm;
        lake->frequencyPerMinute = c.frequency;
        // The spawn zone is smaller than the swimming zone around the same centre, so each
        // pre-warmed fish must start at a valid swimming point.
        lake->spawnZone = {4, 4};
        lake->validSwimingZone = {6, 6};
        lake->Init();
        EXPECT_EQ(lake->ActivedFishes().size(), c.afterInit);
        for (LocalLakeFish* fish : lake->ActivedFishes()) {
            EXPECT_TRUE(lake->IsValidSwimingPoint(fish->GetTransform().Position()));
            EXPECT_EQ(fish->localLake.Get(), lake);
        }
        e.Step(0.1f);
        EXPECT_EQ(lake->ActivedFishes().size(), c.afterFirstFrame);
        e.StepFrames(40, 0.1f);  // 4.1 s
        EXPECT_EQ(lake->ActivedFishes().size(), c.at4s);
        e.StepFrames(84, 0.1f);  // 12.5 s: no life has ended yet (15 s at least)
        EXPECT_EQ(lake->ActivedFishes().size(), c.at12s);
    }
}

TEST(LocalMapLakeSpawner, ARodCharmsOneFishAtATime) {
    struct Case {
        const char* name;
        float distance;                 // fish from the rod along x
        std::optional<uint64_t> clock;  // network time, ms
        uint64_t castedAt;
        uint8_t baited, hooked;
        float life;
        S state;
        bool charmed;
    };
    // The first two rows are accepted, and every later row differs from one of them in a single
    // input, so a refusal points at that input. With the clock at 10000 ms, a cast at 5000 is 5000
    // ms old and passes, while one at 8500 is just 1500 ms old. A cast time of 0 passes without an
    // age check, but a missing clock still refuses.
    const Case cases[] = {
        {"a free fish near an old cast", 1.0f, 10000, 5000, 0, 0, 10, S::Idle, true},
        {"a cast without a time", 1.0f, 10000, 0, 0, 0, 10, S::Idle, true},
        {"a cast younger than 2000 ms", 1.0f, 10000, 8500, 0, 0, 10, S::Idle, false},
        {"no network clock", 1.0f, std::nullopt, 0, 0, 0, 10, S::Idle, false},
        {"the player has a bait", 1.0f, 10000, 5000, 3, 0, 10, S::Idle, false},
        {"the player has a fish on", 1.0f, 10000, 5000, 0, 3, 10, S::Idle, false},
        {"less than 2.5 s of life", 1.0f, 10000, 5000, 0, 0, 2.4f, S::Idle, false},
        {"squared distance exactly 2.2", std::sqrt(2.2f), 10000, 5000, 0, 0, 10, S::Idle, false},
        {"a fish on a bait", 1.0f, 10000, 5000, 0, 0, 10, S::Bait, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        FishingWorldTemplates::Register(e);
        auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
        lake->validSwimingZone = {10, 10};
        // Captures the case by value, so the clock doesn't depend on the loop's reference.
        lake->networkClock = [c] { return c.clock; };
        auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
        player->fishing.isFishing = true;
        player->fishing.fishingRodPosition = {0, -0.5f, 0};
        player->fishing.fishingRodCastedAt = c.castedAt;
        player->fishing.baitedFishId = c.baited;
        player->fishing.hookedFishId = c.hooked;
        lake->AddFishingPlayer(player);
        lake->SpawnAndInitFish();
        LocalLakeFish* fish = lake->ActivedFishes().at(0);
        // The fish shares the rod's height and z, so its distance is purely the x value: 1.0
        // squared is 1, and about 1.483 squared is the limit of 2.2.
        fish->GetTransform().SetPosition({c.distance, -0.5f, 0});
        // Life and state are overwritten after spawning, and no frame runs before the check, so
        // the lake sees exactly the values in the table.
        fish->lifeTime = c.life;
        fish->state = c.state;
        EXPECT_EQ(lake->TryToCharmFish(fish), c.charmed);
        if (c.charmed) {
            EXPECT_EQ(fish->state, S::Charm);
            EXPECT_EQ(fish->targetPosition, (Vector3{0, -0.5f, 0}));
            EXPECT_EQ(fish->PlayerBaitOwner(), nullptr) << "a charm sets no bait owner";
        } else {
            EXPECT_EQ(fish->state, c.state);
        }
    }
}

TEST(LocalMapLakeSpawner, CharmPassesComeAfterTwoSecondsAndTheCharmedFishNibbles) {
    engine::Engine e;
    FishingWorldTemplates::Register(e);
    auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
    lake->validSwimingZone = {10, 10};
    lake->networkClock = [] { return std::optional<uint64_t>(100000); };
    auto* player = e.CreateObject("P")->AddComponent<GamePlayer>();
    // Has to be true before any frame runs, because the lake removes a listed player who isn't
    // fishing.
    player->fishing.isFishing = true;
    player->fishing.fishingRodPosition = {0, 0, 0};
    lake->AddFishingPlayer(player);
    // Periodic spawning is off by default, so this fish stays the only one and at(0) remains the
    // right one.
    lake->SpawnAndInitFish();
    LocalLakeFish* fish = lake->ActivedFishes().at(0);
    fish->GetTransform().SetPosition({1, 0, 0});
    fish->SetTargetPosition({1.5f, 0, 0});
    fish->SetLocalState(S::Stacionary);
    // A long wait keeps the fish one unit from the hook until the charm pass comes, well inside
    // the squared limit of 2.2.
    fish->waitTime = 100;
    // These 19 frames make 1.9 s, and the next two bring it to 2.1 s, just past the default charm
    // time of 2 s.
    e.StepFrames(19, 0.1f);
    EXPECT_NE(fish->state, S::Charm) << "not before 2 s";
    e.StepFrames(2, 0.1f);
    ASSERT_EQ(fish->state, S::Charm);
    // The nibble: up to the hook (the swim stops within 0.12 of it), then backing off for 2.7 s or more.
    auto distance = [&] { return engine::Vector3::Distance(fish->GetTransform().Position(), {0, 0, 0}); };
    // Limits the approach to 100 frames, or 5 s, so a fish that never arrives fails the test
    // instead of hanging it.
    int frames = 0;
    while (distance() > 0.12f && frames++ < 100) e.Step(0.05f);
    ASSERT_LT(frames, 100) << "reached the hook";
    // At 1.5 units per second a frame covers 0.075, so a fish stopping just inside 0.12 can be no
    // closer than about 0.045.
    EXPECT_GT(distance(), 0.12f - 1.5f * 0.05f - 1e-4f) << "at most one step past the stop distance";
    const float reached = distance();
    float backedOff = 0;
    // These 52 frames last 2.6 s, slightly less than the shortest retreat of 2.7 s, so the whole
    // sample falls within the retreat. The largest gain in distance is kept, not the last one.
    for (int i = 0; i < 52; ++i) {
        e.Step(0.05f);
        backedOff = std::max(backedOff, distance() - reached);
    }
    EXPECT_GT(backedOff, 0.6f) << "backed off";
    EXPECT_LT(backedOff, 1.3f);

    player->fishing.isFishing = false;
    e.Step(0.05f);
    EXPECT_TRUE(lake->playerFishing.empty()) << "a player who stops fishing leaves the lake";
}

}  // namespace
