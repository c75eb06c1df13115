/*
 * Drives the reel minigame widget without a screen or a server. Hook and button events reach it
 * through the shared EventManager, GameStep moves it by hand-picked times, and the tests read its
 * public fields directly. What it tells the outside is seen in two records: the names of the
 * network calls the local player sends, and the players named in fish-lost events. The tuning test
 * calls the configuration directly, while the other two open the game with a hook event for the
 * local player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/HUDFishingMinigame.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace {

// Two players share one runner, and the runner's localPlayer decides whose hook opens the widget.
// The sender stores call names in sent, so the order of calls can be compared as plain text.
struct FishingHud : ::testing::Test {
    engine::Engine e;
    GamePlayer* local = nullptr;
    GamePlayer* remote = nullptr;
    std::vector<std::string> sent;

    void SetUp() override {
        // The runner gets one engine step before NetworkStart, and the mode is set after that.
        auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        runner->settings.mode = GameMode::Fishing;
        local = e.CreateObject("Local")->AddComponent<GamePlayer>();
        local->networkObject.Attach(11, true, {}, {});
        local->networkObject.SetSender([this](uint8_t id, const net::Values&) {
            // The sender receives a numeric call id; looking it up in the schema lets the
            // expectations use names instead of numbers.
            sent.push_back(GamePlayerNetworkObject::Schema()->FindCall(id)->name);
            return true;
        });
        local->isOwner = true;
        remote = e.CreateObject("Remote")->AddComponent<GamePlayer>();
        runner->localPlayer = local;
    }

    // Builds the widget inside Build with its RectTransform added first, then steps one frame so
    // it is started before a test triggers events. The pointer is filled in by the callback, so it
    // is valid once Build has run it.
    template <class W>
    W* MakeWidget() {
        W* made = nullptr;
        e.Build([&] {
            auto* go = e.CreateObject("Widget");
            go->AddComponent<ui::RectTransform>();
            made = go->AddComponent<W>();
        });
        e.Step(0.02f);
        return made;
    }
};

TEST_F(FishingHud, TheMinigameOpensOnTheLocalHookAndEndsByCatchOrPull) {
    auto* game = MakeWidget<HUDFishingMinigame>();
    std::vector<GamePlayer*> lost;
    auto id = EventManager::Instance()->Subscribe<GamePlayerFishLostEvent>(
        [&](const GamePlayerFishLostEvent& ev) { lost.push_back(ev.player); });
    GamePlayerFishHookedEvent hooked;
    // The remote player's hook comes first, while the widget is still closed, so a missing owner
    // check would show at once as a visible widget.
    hooked.player = remote;
    hooked.fishId = 4;
    EventManager::Instance()->Trigger(hooked);
    EXPECT_FALSE(game->IsVisible()) << "another player's fish";
    hooked.player = local;
    hooked.expiresAt = 9000;
    // The hook is also kept on the player, apart from the event; the step test shows that a step
    // taken with this id at 0 closes the game.
    local->fishing.hookedFishId = 4;
    EventManager::Instance()->Trigger(hooked);
    EXPECT_TRUE(game->IsVisible());
    EXPECT_EQ(game->fishId, 4);
    EXPECT_EQ(game->expiresAt, 9000u);

    game->OnCatchHookedFish();
    EXPECT_FALSE(game->IsVisible());
    // The same event opens the widget a second time, so closing after a catch must not stop later
    // hooks.
    EventManager::Instance()->Trigger(hooked);
    game->OnPullFishingRod();
    EXPECT_FALSE(game->IsVisible());
    // EventManager is a singleton that outlives this test, and the handler holds a reference to
    // the local vector, so it has to be removed before the vector goes.
    EventManager::Instance()->Unsubscribe<GamePlayerFishLostEvent>(id);

    EXPECT_EQ(sent, (std::vector<std::string>{"CatchHookedFish", "PullFishingRod"}));
    // One entry for two endings: pulling the rod reports a lost fish, catching does not.
    EXPECT_EQ(lost, (std::vector<GamePlayer*>{local}));
}

std::shared_ptr<DataFishingItem> Fish(uint8_t id, DataRarity rarity, int minWeight, int maxWeight) {
    auto f = std::make_shared<DataFishingItem>();
    f->id = id;
    f->type = DataFishingType::Fish;
    f->rarity = rarity;
    f->minWeight = minWeight;
    f->maxWeight = maxWeight;
    return f;
}

// One widget is configured again for each row, so a value left over from the row before would show
// up; the rod rows, for example, come straight after the legendary one. Without fish data the
// result equals a common fish at its minimum weight, whatever weight is passed.
TEST_F(FishingHud, TheReelGameIsTunedByFishAndRod) {
    auto* game = MakeWidget<HUDFishingMinigame>();
    auto common = Fish(4, DataRarity::Common, 2, 10);
    auto legendary = Fish(5, DataRarity::Legendary, 2, 10);
    auto rod = [](float pull) {
        auto r = std::make_shared<DataFishingItem>();
        r->type = DataFishingType::Rod;
        r->pullForceMultiplier = pull;
        return r;
    };
    struct Case {
        const char* name;
        std::shared_ptr<DataFishingItem> fish;
        float weight;
        std::shared_ptr<DataFishingItem> rod;
        float width, smooth, refresh, frequency, amplitude, up, down, fillSeconds, drainSeconds;
    };
    // The rod bonus is linear in its pull: 2.5 adds 0.45 to the smooth time of 2 and 1.25 adds
    // half of that, 0.225. The same pull lowers the frequency from 5 to 3 or 4, and leaves the
    // width and the fill and drain times alone.
    const Case cases[] = {
        {"common at its minimum", common, 2, nullptr, 0.47f, 2, 1.7f, 5, 0, 0.2f, 0.1f, 7, 5.5f},
        {"legendary at its maximum", legendary, 10, nullptr, 0.2f, 0.3f, 0.9f, 8, 0.35f, 0.2f, 0.1f, 18, 11},
        {"rod of pull 2.5", common, 2, rod(2.5f), 0.47f, 2.45f, 2.1f, 3, -0.25f, 0.7f, 0.35f, 7, 5.5f},
        {"rod of pull 1.25", common, 2, rod(1.25f), 0.47f, 2.225f, 1.9f, 4, -0.125f, 0.45f, 0.225f, 7, 5.5f},
        {"no fish data", nullptr, 7, nullptr, 0.47f, 2, 1.7f, 5, 0, 0.2f, 0.1f, 7, 5.5f},
    };
    for (const Case& c : cases) {
        game->SetConfigByFishData(c.fish.get(), c.weight, c.rod.get());
        EXPECT_NEAR(game->safeZoneWidthRatio, c.width, 1e-5f) << c.name;
        EXPECT_NEAR(game->safeZoneSmoothTime, c.smooth, 1e-5f) << c.name;
        EXPECT_NEAR(game->safeZoneTimeToRefresh, c.refresh, 1e-5f) << c.name;
        EXPECT_NEAR(game->safeZoneMoveForce, c.frequency, 1e-5f) << c.name;
        EXPECT_NEAR(game->safeZoneAmplitud, c.amplitude, 1e-5f) << c.name;
        EXPECT_NEAR(game->barMoveSpeed, c.up, 1e-5f) << c.name;
        EXPECT_NEAR(game->barPullSpeed, c.down, 1e-5f) << c.name;
        // The speeds are progress per second, so their inverse is the time for a full bar; 7 means
        // 1/7 of the bar each second.
        EXPECT_NEAR(1.0f / game->catchIncreaseSpeed, c.fillSeconds, 1e-4f) << c.name;
        EXPECT_NEAR(1.0f / game->catchDecreaseSpeed, c.drainSeconds, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(game->catchProgress, 0.2f) << c.name;
        // The zone may start at one of four positions, so the check accepts whichever was taken.
        const float zone = game->safeZonePositionRatio;
        EXPECT_TRUE(std::fabs(zone - 0.3f) < 1e-5f || std::fabs(zone - 0.4f) < 1e-5f ||
                    std::fabs(zone - 0.5f) < 1e-5f || std::fabs(zone - 0.6f) < 1e-5f)
            << c.name << " " << zone;
    }
}

// Holds the zone still at the centre so the bar alone decides inside or outside.
void StillZone(HUDFishingMinigame* game, float width) {
    game->safeZonePositionRatio = 0.5f;
    game->safeZoneTarget = 0.5f;
    // A timer this large keeps the zone from choosing a new target during the test; target and
    // position are equal, so there is no movement left to smooth.
    game->safeZoneTimer = 1e9f;
    game->safeZoneRefSpeed = 0;
    game->safeZoneWidthRatio = width;
}

// Three rounds on one widget: a catch by filling the progress, a loss by draining it, and a silent
// close when the hook is cleared. The player's hookedFishId stays 4 through the first two, so
// there the progress alone ends the game.
TEST_F(FishingHud, TheReelGameStepsToACatchOrALoss) {
    auto* game = MakeWidget<HUDFishingMinigame>();
    std::vector<GamePlayer*> lost;
    auto id = EventManager::Instance()->Subscribe<GamePlayerFishLostEvent>(
        [&](const GamePlayerFishLostEvent& ev) { lost.push_back(ev.player); });
    GamePlayerFishHookedEvent hooked;
    hooked.player = local;
    hooked.fishId = 4;
    local->fishing.hookedFishId = 4;

    // Bar speeds of a Common fish at its minimum: it sinks 0.1/s free and rises a net 0.1/s held.
    EventManager::Instance()->Trigger(hooked);
    ASSERT_TRUE(game->IsVisible());
    EXPECT_FLOAT_EQ(game->currentBarPositionRatio, 0.5f);
    StillZone(game, 0.47f);
    // The zone spans 0.5 ± 0.235, or 0.265 to 0.735, so the bar at 0.4 is inside.
    game->GameStep(1.0f, 1.0f);
    EXPECT_NEAR(game->currentBarPositionRatio, 0.4f, 1e-5f);
    EXPECT_EQ(game->minigameZoneStatus, 2) << "inside, free";
    FishingButtonHold hold;
    EventManager::Instance()->Trigger(hold);
    game->GameStep(1.0f, 2.0f);
    EXPECT_NEAR(game->currentBarPositionRatio, 0.5f, 1e-5f);
    EXPECT_EQ(game->minigameZoneStatus, 1) << "inside, held";
    // A width of 2 around 0.5 covers the whole bar, so the rising bar cannot leave the zone.
    // Progress is 0.2 + 2/7 = 0.486 by now and passes 1 on the fourth step; the steps after that
    // must not send a second catch.
    StillZone(game, 2.0f);
    for (int i = 0; i < 10; ++i) game->GameStep(1.0f, 3.0f + i);
    EXPECT_FALSE(game->IsVisible()) << "progress filled within 7 s inside";
    ASSERT_EQ(sent, std::vector<std::string>{"CatchHookedFish"});

    // Held at the top the bar stays at 1; outside, 0.2 drains in 0.2 x 5.5 s.
    EventManager::Instance()->Trigger(hooked);
    // The button is still held from the round before, since no release was triggered; a free bar
    // would sink to 0.9 here.
    StillZone(game, 0.1f);
    game->currentBarPositionRatio = 1.0f;
    game->GameStep(1.0f, 20.0f);
    EXPECT_FLOAT_EQ(game->currentBarPositionRatio, 1.0f);
    EXPECT_EQ(game->minigameZoneStatus, 3);
    EXPECT_TRUE(game->IsVisible()) << "0.2 - 1/5.5 is still above 0";
    // 0.018 of progress is left and this step drains 0.2 / 5.5 = 0.036, which ends in a loss.
    game->GameStep(0.2f, 21.0f);
    EXPECT_FALSE(game->IsVisible());
    EXPECT_EQ(sent, (std::vector<std::string>{"CatchHookedFish", "PullFishingRod"}));
    EXPECT_EQ(lost, std::vector<GamePlayer*>{local});

    // The zone edge counts as inside; a cleared hook closes the game.
    FishingButtonRelease release;
    EventManager::Instance()->Trigger(release);
    EventManager::Instance()->Trigger(hooked);
    StillZone(game, 0.5f);
    game->currentBarPositionRatio = 0.75f;
    // With the button released the bar would sink; a zero pull speed keeps it exactly on the edge,
    // 0.5 + 0.5 / 2 = 0.75.
    game->barPullSpeed = 0;
    game->GameStep(0.1f, 30.0f);
    EXPECT_TRUE(game->isInsideSafeZone);
    local->fishing.hookedFishId = 0;
    game->GameStep(0.1f, 30.1f);
    EXPECT_FALSE(game->IsVisible());
    EXPECT_EQ(sent.size(), 2u) << "a cleared hook sends nothing";
    EventManager::Instance()->Unsubscribe<GamePlayerFishLostEvent>(id);
}

}  // namespace
