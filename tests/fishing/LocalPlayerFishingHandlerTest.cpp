/*
 * Tests the handler that turns the local player's button, inventory and catch events into casts,
 * pulls, rod and fish models, and a popup. Button and loss events arrive through EventManager,
 * while inventory, configuration and catch updates are called directly. Timing comes from two
 * sides, the engine's steps and the handler's own FrameStep, which the fixture advances together.
 * Results are read from the handler's state and from the calls the player sends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/FishingWorldTemplates.h"
#include "fishing/LocalPlayerFishingHandler.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/LocalPlayerMovementHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/PopupRequests.h"
#include "tests/fishing/world/FishingWorldFixture.h"
#include "tests/support/FishingItems.h"
#include "world/LocalPlayerAnimationHook.h"

namespace {

// Reach is 6 units per second of hold, kept between 1.2 and 6: 0.5 s gives 3.0, while 0.2 s also
// gives 1.2 because of the lower bound. Negative and NaN holds fall to the minimum and an infinite
// one to the maximum, so a bad time cannot yield a bad target.
TEST(LocalPlayerFishingHandler, CastReachGrowsWithTheHoldWithinItsBounds) {
    struct Case {
        float hold;
        float reach;
    };
    const Case cases[] = {
        {0.0f, 1.2f},
        {-3.0f, 1.2f},
        {0.2f, 1.2f},
        {0.5f, 3.0f},
        {1.0f, 6.0f},
        {4.0f, 6.0f},
        {std::numeric_limits<float>::infinity(), 6.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.2f},
    };
    const engine::Vector3 from{10, 0, -2};
    // Facing +z puts the whole reach on z, so x and y must come back unchanged.
    const engine::Vector3 forward{0, 0, 1};
    for (const Case& c : cases) {
        engine::Vector3 t = LocalPlayerFishingHandler::CastTarget(from, forward, c.hold);
        EXPECT_FLOAT_EQ(t.x, 10.0f) << c.hold;
        EXPECT_FLOAT_EQ(t.y, 0.0f) << c.hold;
        EXPECT_NEAR(t.z, -2.0f + c.reach, 1e-5f) << c.hold;
    }
}

using testsupport::FishingItem;

// Sets up a local player in mode Fishing with a handler on it. Calls the player sends land in
// sent, and a leading vector argument, the cast target, lands in casts.
struct FishingFixture : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GamePlayer* player = nullptr;
    std::unique_ptr<LocalPlayerFishingHandler> handler;
    std::vector<std::string> sent;
    std::vector<engine::Vector3> casts;

    void SetUp() override {
        GameDataDocument doc;
        // The three ids are used throughout: 1 is the rod, 3 the fish that gets caught, and 37 an
        // item that exists but is no rod.
        doc.fishingItems = {FishingItem(1, DataFishingType::Rod, "RodWooden"), FishingItem(3, DataFishingType::Fish),
                            FishingItem(37, DataFishingType::Backpack)};
        DataService::Instance()->TakeIn(doc);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        runner->settings.mode = GameMode::Fishing;
        // A body with a rod holder, and the rod and fish templates.
        CharacterTemplates::Register(e);
        FishingWorldTemplates::Register(e);
        player = fishingworld::PlaceLocalPlayer(e, [this](const std::string& call, const net::Values& args) {
            sent.push_back(call);
            // std::get throws unless the first argument is a vector, so a call with arguments has
            // to begin with one.
            if (!args.empty()) casts.push_back(std::get<engine::Vector3>(args.at(0)));
        });
        // The handler keeps working on this player, so it is built after the player is placed.
        handler = std::make_unique<LocalPlayerFishingHandler>(*player);
    }
    // Drops the handler while the engine and the player still exist.
    void TearDown() override { handler.reset(); }

    // Runs frames of 0.05 s, the handler's with them.
    void Advance(float seconds) {
        // The small margin absorbs the rounding of repeated 0.05 additions, so 0.1 s gives two
        // frames and not a third.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            e.Step(0.05f);
            handler->FrameStep(0.05f);
        }
    }
    // A full press and release with the given time in between; the handler has to work out the
    // hold from the time that passes.
    void Release(float hold) {
        FishingButtonPressed pressed;
        EventManager::Instance()->Trigger(pressed);
        Advance(hold);
        FishingButtonRelease released;
        EventManager::Instance()->Trigger(released);
    }
};

// Covers the rod and the caught fish as models on the player, the timers that end a catch, and the
// removal of both models when the mode changes.
TEST_F(FishingFixture, FrameStepKeepsRodAndFishOnlyInFishingMode) {
    player->fishing.fishingEquipped.clear();
    handler->OnPlayerInventoryUpdated();
    ASSERT_TRUE(handler->HasFishingRodEquipped()) << "no Rod entry: the rod of id 1";
    EXPECT_EQ(handler->RodItemId(), 1);
    player->fishing.isFishing = true;
    handler->OnFishCaught(3, 2.5f);
    EXPECT_TRUE(handler->HasCaughtFish());
    EXPECT_TRUE(handler->IsRunningCustomState());
    EXPECT_FLOAT_EQ(handler->fishingDelay, 1.9f);
    // Two timers run from the catch: the custom state ends after 3 s and the fish is dropped after
    // 5 s. The checks fall at 2.9, 3.1 and 5.1 s, on either side of each limit.
    Advance(2.9f);
    EXPECT_TRUE(handler->IsRunningCustomState()) << "the catch runs 3 s";
    Advance(0.2f);
    EXPECT_FALSE(handler->IsRunningCustomState());
    EXPECT_TRUE(handler->HasCaughtFish());
    Advance(2.0f);
    EXPECT_FALSE(handler->HasCaughtFish()) << "dropped after 5 s";
    EXPECT_TRUE(handler->HasFishingRodEquipped());

    handler->fishingDelay = 1.0f;
    handler->FrameStep(0.4f);
    EXPECT_FLOAT_EQ(handler->fishingDelay, 0.6f);
    // A NaN subtracted from the delay would turn it into NaN and stay there, so such a frame must
    // be skipped.
    handler->FrameStep(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(handler->fishingDelay, 0.6f) << "a bad frame time counts nothing";
    handler->FrameStep(1.0f);
    EXPECT_FLOAT_EQ(handler->fishingDelay, -0.4f) << "the delay may go negative";

    // Caught again so that both a rod and a fish are present when the mode changes; a single frame
    // has to remove the two.
    handler->OnFishCaught(3, 1.0f);
    runner->settings.mode = GameMode::Core;
    handler->FrameStep(0.02f);
    EXPECT_FALSE(handler->HasFishingRodEquipped());
    EXPECT_FALSE(handler->HasCaughtFish());
    handler->OnPlayerInventoryUpdated();
    EXPECT_FALSE(handler->HasFishingRodEquipped()) << "no rod outside mode Fishing";

    runner->settings.mode = GameMode::Fishing;
    player->fishing.fishingEquipped[DataFishingType::Rod] = 37;  // not a rod
    // The capture has to exist before the call whose message it is meant to see.
    engine::LogCapture log;
    handler->OnPlayerInventoryUpdated();
    EXPECT_FALSE(handler->HasFishingRodEquipped());
    EXPECT_TRUE(log.Contains("Fail to equip rod 37!"));
}

TEST_F(FishingFixture, AConfigurationRefreshesTheFishingLookAtTheEndOfTheFrame) {
    CharacterTemplates::Register(e);
    auto* body = engine::GameObject::Create("CharacterBody", &player->GetTransform())->AddComponent<CharacterBody>();
    body->Init();
    body->SetGendre(DataCosmeticGender::Male, false, false);
    player->bodyCharacter = body;
    // The look is recognised by the clip that replaces the idle animation on the body's animator.
    auto fishingIdle = [body] {
        auto clip = body->GetAnimator()->OverrideClip("character_idle");
        return clip && clip->name == "Animations/Locomotion/Idle/character_idle_fishing";
    };
    // The update only schedules the refresh; the rod and the clip change during the next engine
    // step.
    handler->OnPlayerConfigUpdated();
    EXPECT_FALSE(handler->HasFishingRodEquipped()) << "not yet";
    e.Step(0.02f);
    EXPECT_TRUE(handler->HasFishingRodEquipped());
    EXPECT_TRUE(fishingIdle());

    handler->FrameStep(0.02f);
    runner->settings.mode = GameMode::Core;
    handler->FrameStep(0.02f);
    // The body is put back to its normal look by hand, so a refresh that wrongly ran outside mode
    // Fishing would be visible in the clip.
    body->SetPlayerLocomotionByMode(GameMode::Core);
    handler->OnPlayerConfigUpdated();
    e.Step(0.02f);
    EXPECT_FALSE(handler->HasFishingRodEquipped()) << "outside mode Fishing nothing is refreshed";
    EXPECT_FALSE(fishingIdle());

    runner->settings.mode = GameMode::Fishing;
    handler->OnPlayerConfigUpdated();
    // The refresh is still pending when its handler is destroyed, so the deferred work must notice
    // that and not touch it.
    handler.reset();
    e.Step(0.02f);  // the deferred refresh of a gone handler does nothing
}

// One button has three meanings on release: cast when idle, pull when fishing, nothing when a fish
// is hooked. The delay after a loss and a remote owner silence it as well.
TEST_F(FishingFixture, ReleasingTheButtonCastsOrPullsOrWaits) {
    handler->OnPlayerInventoryUpdated();
    struct Case {
        float hold, reach;
    };
    // The player stands at x 2, z 3 facing +z, so a hold of 0.6 s lands at z = 3 + 3.6.
    const Case cases[] = {{0.1f, 1.2f}, {0.5f, 3.0f}, {0.6f, 3.6f}, {2.0f, 6.0f}};
    for (const Case& c : cases) {
        casts.clear();
        Release(c.hold);
        ASSERT_EQ(casts.size(), 1u) << c.hold;
        EXPECT_NEAR(casts[0].x, 2, 1e-4f) << c.hold;
        EXPECT_NEAR(casts[0].z, 3 + c.reach, 1e-3f) << c.hold;
    }
    sent.clear();

    // A sent cast does not set this flag here, which is why the loop above could cast again and
    // again; the test sets it to get a pull.
    player->fishing.isFishing = true;
    Release(0.3f);
    player->fishing.hookedFishId = 4;
    Release(0.3f);  // the reel game owns a hooked fish
    EXPECT_EQ(sent, (std::vector<std::string>{"PullFishingRod"}));

    // The loss blocks movement 1.8 s and the button 1.3 s.
    GamePlayerFishLostEvent lost;
    lost.player = player;
    EventManager::Instance()->Trigger(lost);
    EXPECT_TRUE(handler->IsRunningCustomState());
    EXPECT_FLOAT_EQ(handler->fishingDelay, 1.3f);
    player->fishing.isFishing = false;
    player->fishing.hookedFishId = 0;
    // The press falls inside the 1.3 s delay and is refused, and at the release 0.1 s of it still
    // remains.
    Release(1.2f);
    EXPECT_EQ(sent.size(), 1u) << "nothing while the delay runs";
    EXPECT_TRUE(handler->IsRunningCustomState());
    // 1.9 s have now passed since the loss, beyond both the 1.3 s delay and the 1.8 s block.
    Advance(0.7f);
    EXPECT_FALSE(handler->IsRunningCustomState());
    FishingButtonRelease released;
    // No new press comes before this release. The last accepted one dates from the 2 s cast above,
    // over 4 s ago, so the reach is at its limit of 6.
    EventManager::Instance()->Trigger(released);
    ASSERT_EQ(sent.size(), 2u) << "a release after the delay casts with the last accepted press";
    EXPECT_NEAR(casts.back().z, 3 + 6.0f, 1e-3f);

    player->isOwner = false;
    Release(0.3f);
    EXPECT_EQ(sent.size(), 2u) << "a remote player sends nothing";
    player->isOwner = true;
    player->fishing.isFishing = true;
    FishingButtonPressed pressed;
    // Pressed while fishing, released after it ended. Had this press counted, the 0.1 s hold would
    // give a reach of 1.2; the old press still applies and gives 6.
    EventManager::Instance()->Trigger(pressed);
    player->fishing.isFishing = false;
    Advance(0.1f);
    EventManager::Instance()->Trigger(released);
    EXPECT_NEAR(casts.back().z, 3 + 6.0f, 1e-3f) << "a press while fishing is not accepted";
}

// The popup follows 1.2 s after the catch and carries the fish, its weight and the record from the
// player's collection.
TEST_F(FishingFixture, TheLocalPlayersCatchShowsThePopupAfterAMoment) {
    std::vector<PopupFishCaughtEvent> shown;
    auto id = EventManager::Instance()->Subscribe<PopupFishCaughtEvent>(
        [&](const PopupFishCaughtEvent& e) { shown.push_back(e); });
    player->fishing.isFishing = true;
    struct Case {
        const char* name;
        bool hasRecord;
        float record, weight, highest;
        bool isNew;
    };
    // The highest weight is the record held before this catch, so 5.0 against 4.0 still reports
    // 4.0. New means no earlier record, or one of 0; beating a record does not count as new.
    const Case cases[] = {
        {"first catch", false, 0, 2.5f, 0, true},
        {"a record of 0", true, 0, 2.5f, 0, true},
        {"beats the record", true, 4.0f, 5.0f, 4.0f, false},
        {"below the record", true, 4.0f, 1.0f, 4.0f, false},
    };
    for (const Case& c : cases) {
        shown.clear();
        player->fishing.fishingCollection.clear();
        if (c.hasRecord) player->fishing.fishingCollection[3] = LocalPlayerFishingCollectionItem{3, 1, c.record};
        handler->OnFishCaught(3, c.weight);
        // The next row starts 1.3 s after this catch, while its 3 s state is still running, so a
        // new catch must be able to take over from an unfinished one.
        Advance(1.1f);
        EXPECT_TRUE(shown.empty()) << c.name << ": not before 1.2 s";
        Advance(0.2f);
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].popupType, PopupType::FishCaught);
        ASSERT_TRUE(shown[0].fish);
        EXPECT_EQ(shown[0].fish->id, 3);
        EXPECT_FLOAT_EQ(shown[0].fishWeight, c.weight) << c.name;
        EXPECT_FLOAT_EQ(shown[0].highestWeight, c.highest) << c.name;
        EXPECT_EQ(shown[0].isNew, c.isNew) << c.name;
    }
    shown.clear();
    engine::LogCapture log;
    // Id 99 is not in the data taken in by SetUp, so the catch ends with a log message and no
    // popup.
    handler->OnFishCaught(99, 1.0f);
    EXPECT_TRUE(log.Contains("Fail to load caught fish"));
    player->isOwner = false;
    handler->OnFishCaught(3, 1.0f);
    player->isOwner = true;
    player->fishing.isFishing = false;
    handler->OnFishCaught(3, 1.0f);
    Advance(1.5f);
    EXPECT_TRUE(shown.empty()) << "unknown fish, a remote player, or a catch after the fishing ended";
    EventManager::Instance()->Unsubscribe<PopupFishCaughtEvent>(id);
}

// The animation can end a catch before its timers do, and the hook must hold the handler's
// callback at most once and not beyond the handler's life.
TEST_F(FishingFixture, TheCaughtFishAnimationEndEndsTheCatch) {
    auto* hook = e.CreateObject("Animator")->AddComponent<LocalPlayerAnimationHook>();
    handler->SetAnimationCallback(hook);
    // Setting the same hook twice must not register twice, or one animation end would be handled
    // two times.
    handler->SetAnimationCallback(hook);
    EXPECT_EQ(hook->onCaughtFishAnimationEnd.Count(), 1u);
    player->fishing.isFishing = true;
    handler->OnFishCaught(3, 1.0f);
    EXPECT_TRUE(handler->IsRunningCustomState());
    // No time has passed since the catch, so neither the 3 s nor the 5 s timer can have caused
    // what follows.
    hook->CaughtFishAnimationEnd();
    EXPECT_FALSE(handler->IsRunningCustomState());
    EXPECT_FALSE(handler->HasCaughtFish()) << "the animation's end removes the body";
    handler->UnSetAnimationCallback(hook);
    EXPECT_EQ(hook->onCaughtFishAnimationEnd.Count(), 0u);
    handler->SetAnimationCallback(hook);
    // The hook belongs to the engine and lives on, so the destructor has to take its callback off;
    // otherwise the next animation end would call into a destroyed handler.
    handler.reset();
    EXPECT_EQ(hook->onCaughtFishAnimationEnd.Count(), 0u) << "a gone handler leaves the hook";
}

}  // namespace
