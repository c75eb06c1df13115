/*
 * Checks how a single lake fish sizes itself, fades, swims, flees, hangs on a hook and flies to
 * the player once caught. Each test makes fish from a template in its own engine, puts them into a
 * state by hand and steps fixed frames, so elapsed time is the frame count times the step. Where a
 * lake or an owner matters, the test wires it in before the state change that reads it. Expected
 * positions and sizes are worked out from the weight, the speed and the zone limits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fishing/FishingWorldTemplates.h"
#include "characters/LocalFishRenderer.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/LocalMapLake.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerMovementHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

namespace {

using S = LocalLakeFishState;
using engine::Vector3;

// A fish of the shadow template at a point, heading to target; optionally in a lake.
LocalLakeFish* MakeFish(engine::Engine& e, Vector3 at, Vector3 target, LocalMapLake* lake = nullptr) {
    // The position is set before the target because the fish's heading runs from one to the other.
    // The lake is handed over before Init; with a null lake no zone limits the swimming.
    auto* go = e.Instantiate("Prefabs/Fishes/FishShadow");
    auto* fish = go->GetComponent<LocalLakeFish>();
    go->GetTransform().SetPosition(at);
    fish->SetLocalLake(lake);
    fish->Init();
    fish->SetTargetPosition(target);
    return fish;
}

// The player's position is its movement handler's.
void Stand(GamePlayer* player, Vector3 at) {
    // The old movement handler is removed before the new position is applied, and a fresh one is
    // built afterwards so that it starts from that position. This lets a test move the same player
    // again and again.
    player->networkObject.Attach(7, true, {}, {});
    player->movementHandler.reset();
    player->networkObject.ApplyFields(1u << GamePlayerNetworkObject::Position, {net::Value(at)});
    player->movementHandler = std::make_unique<LocalPlayerMovementHandler>(*player);
}

// Reads the opacity from the body renderer's property block. The fallback of -1 matches no
// expected alpha, so a block without the property fails the check.
float Alpha(LocalLakeFish* fish) {
    render::MaterialPropertyBlock block;
    fish->GetFishRenderer()->bodyRenderer->GetPropertyBlock(block);
    return block.GetFloat("_Alpha", -1);
}

TEST(LocalLakeFish, SizeFromWeightAndState) {
    engine::Engine e;
    FishingWorldTemplates::Register(e);
    struct Case {
        float weight;
        bool caught;
        float lo, hi;
    };
    // For weights -1 and 0 any size from 0.6 to 1.0 passes. A caught fish follows 0.556 + 0.044 *
    // weight up to 2.3: weight 10 gives 0.996, and weight 40 would give 2.316 but is held at 2.3.
    // A free fish uses another scale, where 12 gives 0.8 and 100 gives 2.6.
    const Case cases[] = {
        {-1, false, 0.6f, 1.0f}, {0, true, 0.6f, 1.0f},      {12, false, 0.8f, 0.8f},  {4.9f, false, 0.6f, 0.6f},
        {40, true, 2.3f, 2.3f},  {10, true, 0.996f, 0.996f}, {100, false, 2.6f, 2.6f},
    };
    for (const Case& c : cases) {
        LocalLakeFish* fish = MakeFish(e, {}, {1, 0, 0});
        fish->weight = c.weight;
        // The size depends on the state as well as the weight, so the state has to be set before
        // GetFishSize is called.
        if (c.caught) fish->state = S::Caught;
        const Vector3 size = fish->GetFishSize();
        EXPECT_GE(size.x, c.lo - 1e-4f) << c.weight;
        EXPECT_LE(size.x, c.hi + 1e-4f) << c.weight;
        EXPECT_EQ(size.x, size.z);
    }
}

TEST(LocalLakeFish, ANewFishFadesInAndEndsItsLifeSwimmingOff) {
    engine::Engine e;
    FishingWorldTemplates::Register(e);
    LocalLakeFish* fish = MakeFish(e, {}, {1.5f, 0, 0});
    fish->weight = 12;
    fish->SetDefaultState();
    EXPECT_TRUE(fish->IsVisible());
    EXPECT_GE(fish->lifeTime, 15.0f);
    EXPECT_LE(fish->lifeTime, 18.0f);
    EXPECT_EQ(fish->state, S::Idle);
    // A tiny first step shows the fade at its very start, before scale and alpha have moved
    // noticeably.
    e.Step(0.001f);
    EXPECT_LT(fish->GetTransform().LocalScale().x, 0.01f) << "from scale 0";
    EXPECT_NEAR(Alpha(fish), 0.1f, 0.01f) << "and alpha 0.1";
    e.StepFrames(79, 0.05f);  // ~3.95 s
    EXPECT_LT(fish->GetTransform().LocalScale().x, 0.8f);
    e.StepFrames(2, 0.05f);
    EXPECT_NEAR(fish->GetTransform().LocalScale().x, 0.8f, 1e-3f) << "weight 12: 0.8 after 4 s";
    EXPECT_NEAR(Alpha(fish), 1.0f, 1e-3f);
    fish->Show(false);
    EXPECT_NEAR(fish->GetTransform().LocalScale().x, 0.8f, 1e-3f) << "showing a shown fish changes nothing";

    const float life = fish->lifeTime;
    // The cast cuts off part of a frame, and the two extra frames make sure that life drops below
    // zero. With 12 s left this runs 242 frames, or 12.1 s. That overshoot is far shorter than the
    // 4 s fade, so the object must still be active afterwards.
    e.StepFrames(static_cast<int>(life / 0.05f) + 2, 0.05f);
    EXPECT_LT(fish->lifeTime, 0);
    EXPECT_FALSE(fish->IsVisible()) << "fading out at the end of its life";
    EXPECT_TRUE(fish->GetGameObject().ActiveSelf());
    e.StepFrames(82, 0.05f);  // 4.1 s
    EXPECT_FALSE(fish->GetGameObject().ActiveSelf()) << "deactivated when the 4 s fade ends";
}

TEST(LocalLakeFish, AFleeingFishRunsTwiceAsFastAndVanishesIn1Point5Seconds) {
    engine::Engine e;
    FishingWorldTemplates::Register(e);
    LocalLakeFish* fish = MakeFish(e, {0, 0, 0}, {0, 0, 1.5f});
    fish->weight = 12;  // scale 0.8 once shown
    fish->Show(true);
    // The point lies behind a fish that heads for +z, so fleeing carries it straight on and the
    // new target is 3 units ahead. Life goes below zero at once, which means the fish is already
    // on its way out.
    fish->SetRunawayState({0, 0, -1}, true, true);  // the fish faces away from the point: keeps its heading
    EXPECT_EQ(fish->state, S::Runaway);
    EXPECT_FLOAT_EQ(fish->runMovementMultiplier, 2);
    EXPECT_LT(fish->lifeTime, 0);
    EXPECT_NEAR(fish->targetPosition.z, 3, 1e-4f);
    e.StepFrames(1, 0.1f);
    // Speed at scale just below 0.8: (0.35 + 0.35 * 0.8) * 2 = 1.26 units per second.
    EXPECT_NEAR(fish->GetTransform().Position().z, 0.126f, 0.01f);
    // Together with the first step this makes 1.4 s, just short of the 1.5 s fade; the two frames
    // after it reach 1.6 s.
    e.StepFrames(13, 0.1f);
    EXPECT_TRUE(fish->GetGameObject().ActiveSelf());
    e.StepFrames(2, 0.1f);
    EXPECT_FALSE(fish->GetGameObject().ActiveSelf());
}

TEST(LocalLakeFish, SwimChoiceStaysInTheZoneOrTurnsBack) {
    engine::Engine e;
    FishingWorldTemplates::Register(e);
    auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
    struct Case {
        const char* name;
        engine::Vector2 zone;
        Vector3 at;
        bool inLake;
    };
    // The zone values are half extents, and one swim is 3 units long. From x = 3 a swim straight
    // on would end at x = 6, beyond the edge at 4, so the fish must turn at least 70.5 degrees,
    // where 3 * cos gives 1. In the 0.5 zone no heading fits, which leaves the way back.
    const Case cases[] = {
        {"no room anywhere: 3 units back, then a 3.5 s pause", {0.5f, 0.5f}, {0, 0, 0}, true},
        {"near the +x edge: a heading that stays inside", {4, 20}, {3, 0, 0}, true},
        {"no lake: anywhere", {0.5f, 0.5f}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lake->validSwimingZone = c.zone;
        // Heading +x, towards the edge.
        LocalLakeFish* fish = MakeFish(e, c.at, c.at + Vector3{1, 0, 0}, c.inLake ? lake : nullptr);
        fish->SetDefaultState();
        // One frame is enough for the idle fish to choose its next swim and change to Move.
        e.Step(0.01f);
        EXPECT_EQ(fish->state, S::Move);
        const Vector3 to = fish->targetPosition - c.at;
        EXPECT_NEAR(to.Magnitude(), 3, 1e-3f);
        // The first and last cases share the same small zone, so inLake has to be tested too to
        // tell them apart.
        if (c.zone.x < 1 && c.inLake) {
            EXPECT_NEAR(to.x, -3, 1e-3f);
            EXPECT_FLOAT_EQ(fish->waitTime, 3.5f);
        } else if (c.inLake) {
            EXPECT_TRUE(lake->IsValidSwimingPoint(fish->targetPosition));
        } else {
            EXPECT_GE(to.x, 3 * std::cos(55.0f * 3.14159265f / 180) - 1e-3f) << "within 55 degrees of its heading";
        }
        engine::Destroy(&fish->GetGameObject());
    }
}

TEST(LocalLakeFish, AHookedFishSwingsInsideTheZoneAndNeverExpires) {
    engine::Engine e;
    FishingWorldTemplates::Register(e);
    auto* lake = e.CreateObject("Lake")->AddComponent<LocalMapLake>();
    lake->validSwimingZone = {5, 5};
    auto* owner = e.CreateObject("Owner")->AddComponent<GamePlayer>();
    owner->fishing.isFishing = true;
    struct Case {
        Vector3 rod;
        Vector3 centre;
    };
    // The owner stands 4 units towards -z of the rod: the probe rectangle is 6 wide across, 3 along.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{4, 0, 0}, {2, 0, 0}},
        {{0, 0, 4.5f}, {0, 0, 3.5f}},
        {{-4, 0, 4.5f}, {-2, 0, 3.5f}},
    };
    for (const Case& c : cases) {
        owner->fishing.fishingRodPosition = c.rod;
        Stand(owner, c.rod - Vector3{0, 0, 4});
        LocalLakeFish* fish = MakeFish(e, c.rod, c.rod, lake);
        // The bait state must come first, since it records the owner that SetHookedState needs.
        // The loose fish at the end of this test skips it and does not become hooked.
        fish->SetBaitedState(owner);
        fish->SetHookedState();
        EXPECT_EQ(fish->state, S::Hooked);
        EXPECT_NEAR(fish->startPositon.x, c.centre.x, 1e-4f) << c.rod.x << "," << c.rod.z;
        EXPECT_NEAR(fish->startPositon.z, c.centre.z, 1e-4f) << c.rod.x << "," << c.rod.z;
        engine::Destroy(&fish->GetGameObject());
    }
    owner->fishing.fishingRodPosition = {0, 0, 0};
    Stand(owner, {0, 0, -4});
    LocalLakeFish* fish = MakeFish(e, {}, {}, lake);
    fish->SetBaitedState(owner);
    fish->SetHookedState();
    e.StepFrames(600, 0.05f);  // 30 s, far past any life
    EXPECT_EQ(fish->state, S::Hooked);
    EXPECT_TRUE(fish->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(fish->lifeTime, 2) << "set to 2 every frame";

    LocalLakeFish* loose = MakeFish(e, {}, {}, lake);
    loose->SetHookedState();
    EXPECT_NE(loose->state, S::Hooked) << "no bait owner: nothing";
}

TEST(LocalLakeFish, TheCaughtBodyFliesIntoTheHand) {
    engine::Engine e;
    FishingWorldTemplates::Register(e);
    auto* owner = e.CreateObject("Owner")->AddComponent<GamePlayer>();
    owner->fishing.isFishing = true;
    Stand(owner, {0, 0, 0});
    struct Case {
        float weight;
        bool big;
    };
    // The two weights lie on either side of a caught size of 1.6: 23.72 gives 1.5997 and 23.73
    // gives 1.6001. In this test the flag big just selects the body template.
    for (const Case c : {Case{23.72f, false}, Case{23.73f, true}}) {
        SCOPED_TRACE(c.weight);
        auto* go = e.Instantiate(c.big ? "Prefabs/Fishes/BodyTypes/Large" : "Prefabs/Fishes/BodyTypes/Medium");
        auto* fish = go->GetComponent<LocalLakeFish>();
        go->GetTransform().SetPosition({3, 0, 5});
        fish->Init();
        // The owner is set directly, without passing through the bait and hook states, so the
        // flight has a player to aim at.
        fish->playerBaitOwner = owner;
        fish->weight = c.weight;
        fish->SetCaughtState();
        EXPECT_TRUE(fish->IsVisible());
        EXPECT_NEAR(go->GetTransform().LocalScale().x, std::min(2.3f, 0.556f + c.weight * 0.044f), 1e-4f);
        e.Step(0.02f);
        EXPECT_NEAR(go->GetTransform().Position().x, 3, 1e-3f) << "t stays 0 for the first 0.03 s";
        e.StepFrames(60, 0.02f);  // 1.2 s: past the 1.1 s flight, held at the hand
        const Vector3 hand = owner->Position();
        // The point compared is the player's own position, not a hand bone, hence the wide limit.
        // The fish starts about 5.8 units away, so it can't pass without having flown.
        EXPECT_LT(Vector3::Distance(go->GetTransform().Position(), hand), 2.5f);
        EXPECT_EQ(fish->state, S::Caught);
        engine::Destroy(go);
        e.Step(0.02f);
    }
}

}  // namespace
