// A fishing session against the refereed stand-in match server: into a fishing match through the
// main menu's fishing button, a walk from the spawn to the water's edge, a cast, the bite, the
// reel game played by scripted holds to a catch and left alone to a loss, a second catch that
// beats the record, a walk to the fish shop's sell counter and a sale through its screens by
// keys and pointer, the inventory and the ranking.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "fishing/FishCaughtPopup.h"
#include "fishing/FishShopItemSellEntry.h"
#include "fishing/FishShopSellButton.h"
#include "fishing/FishShopSellComponent.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/FishingInventoryWidget.h"
#include "fishing/FishingLeaderboardPopup.h"
#include "fishing/FishingSellConfirmationPopup.h"
#include "fishing/HUDFishingLeaderboard.h"
#include "fishing/HUDFishingMinigame.h"
#include "fishing/HUDUseFishingButton.h"
#include "fishing/HUDLeaderboardEntry.h"
#include "fishing/HowToFishPopup.h"
#include "fishing/PopupExpFillbar.h"
#include "fishing/PopupExpFillbarService.h"
#include "frontend/MainMenuFishingButton.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/integration/PersonAtTheWindow.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"

namespace {

using namespace std::chrono_literals;

constexpr uint8_t kTrout = 2, kSardine = 7;

GamePlayer* Local() { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; }

struct Session {
    standin::BackendStandIn backend;
    standin::MatchRefereeHost host;
    std::unique_ptr<testsupport::NodeStandin> gateway;
    std::unique_ptr<itest::Person> person;
    itest::ClientUnderTest* client = nullptr;

    static std::string GameData() { return std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json"; }

    bool Start(std::string& error) {
        if (!backend.Start()) return (error = "backend", false);
        standin::MatchRefereeHost::Options options;
        options.rules.mode = 4;
        options.rules.mapId = 4;
        options.gameData = GameData();
        options.fishingBites = {{kTrout, 5.0f}, {kSardine, 3.0f}, {kTrout, 8.0f}};
        if (!host.Start(options, error)) return false;
        gateway = std::make_unique<testsupport::NodeStandin>(
            "server.js",
            std::vector<std::string>{"--match-port", std::to_string(host.Server().Port()), "--match-version", "1.0.0"});
        if (!gateway->Started()) return (error = "gateway", false);
        person = std::make_unique<itest::Person>(backend.Domain(), gateway->HttpBase() + "/gateway/",
                                                 "fishing_session_", true);
        if (!person->Kit().Ready()) return (error = "no window event queue", false);
        client = &person->Client();
        return true;
    }
    template <class T>
    T* Find() {
        return client->Engine().FindObjectOfType<T>(true);
    }
    // Every wait also watches for the experience popup, which comes 2.5 s after a gain and goes
    // by itself a few seconds later: its text is kept, whatever the test waits for meanwhile.
    bool Until(const std::function<bool()>& pred, int seconds = 60) {
        return client->StepUntil(
            [&] {
                WatchExperiencePopup();
                return pred();
            },
            std::chrono::seconds(seconds));
    }
    void WatchExperiencePopup() {
        PopupExpFillbar* bar = PopupExpFillbarService::Instance()->CurrentExpBar();
        if (!bar || bar == lastExpBar.Get()) return;
        lastExpBar = bar;
        ui::Text* gained = bar->gainedXPText.Get();
        experiencePopups.push_back(gained ? gained->GetText() : std::string("?"));
    }
    engine::Ref<PopupExpFillbar> lastExpBar;
    std::vector<std::string> experiencePopups;
    // Holds the button for half a second and lets go: a cast ahead of the player.
    void Cast() {
        RaiseEvent(FishingButtonPressed{});
        client->StepFrames(30);
        RaiseEvent(FishingButtonRelease{});
    }
    // Keeps the reel bar on the safe zone until the game closes; a picture after two seconds.
    bool ReelIn(HUDFishingMinigame& game, const char* shot = nullptr) {
        int frames = 0;
        return Until([&] {
            if (!game.IsVisible()) return true;
            if (shot && ++frames == 120) testsupport::WriteScreenshot(shot);
            if (game.currentBarPositionRatio < game.safeZonePositionRatio)
                RaiseEvent(FishingButtonHold{});
            else
                RaiseEvent(FishingButtonRelease{});
            return false;
        });
    }
    bool Hooked(uint8_t fish) {
        return Until([&] { return Local() && Local()->fishing.hookedFishId == fish; });
    }
    // The player closes the popup (it ignores a close in its first moments).
    bool Close(FishCaughtPopup& popup) {
        return Until([&] {
            if (popup.IsVisible()) popup.Hide(false);
            return !popup.IsVisible();
        });
    }
    bool StoppedFishing() {
        return Until([&] { return Local() && !Local()->fishing.isFishing; });
    }
    // W held until the water stops the walk: the player stands at the lake's edge, facing it.
    bool WalkToTheWater() {
        const float startZ = Local()->Position().z;
        float lastZ = startZ;
        auto lastMove = std::chrono::steady_clock::now();
        person->Key("W", true);
        const bool stopped = person->RunUntil(
            [&] {
                const float z = Local()->Position().z;
                const auto now = std::chrono::steady_clock::now();
                if (std::fabs(z - lastZ) > 0.01f) lastZ = z, lastMove = now;
                return z > startZ + 1 && now - lastMove > 1s;
            },
            30s);
        person->Key("W", false);
        person->RunFor(300ms);
        return stopped;
    }
    template <class T>
    T* Shown() {
        return person->Shown<T>();
    }
};

TEST(FishingSession, CastBiteReelToACatchAndALossRecordInventorySaleAndRanking) {
    Session s;
    std::string error;
    ASSERT_TRUE(s.Start(error)) << error;
    itest::ClientUnderTest& client = *s.client;
    ASSERT_TRUE(client.ReachScene(App::kMainMenuScene, std::chrono::seconds(60)))
        << "stuck at " << client.SettledScene();
    client.StepFrames(10);
    auto* fishingButton = s.Find<MainMenuFishingButton>();
    ASSERT_NE(fishingButton, nullptr);
    ASSERT_TRUE(s.Until([&] { return fishingButton->isActive; }, 30)) << "the session offers fishing";
    fishingButton->StartFishing();
    ASSERT_TRUE(client.ReachScene("GameScene", std::chrono::seconds(60))) << "stuck at " << client.SettledScene();
    ASSERT_TRUE(s.Until([&] { return Local() && GameRunner::Current()->Mode() == GameMode::Fishing; }));
    // The first fishing lobby on this device brings the guide up; the player reads and closes it.
    ASSERT_TRUE(s.Until(
        [&] {
            auto* g = s.Find<HowToFishPopup>();
            return g && g->IsVisible();
        },
        30));
    client.StepFrames(30);
    testsupport::WriteScreenshot("fishing_session_1_how_to_fish");
    s.Find<HowToFishPopup>()->Hide(false);
    client.StepFrames(60);
    testsupport::WriteScreenshot("fishing_session_1_arrived");
    // From the spawn on the shore up to the water; a cast from the spawn would land on the ground.
    ASSERT_TRUE(s.WalkToTheWater()) << "walked to " << Local()->Position().z;
    EXPECT_GT(Local()->Position().z, -3.0f) << "at the water's edge";

    std::vector<GamePlayerFishLostEvent> lost;
    EventManager::Instance()->Subscribe<GamePlayerFishLostEvent>(
        [&](const GamePlayerFishLostEvent& e) { lost.push_back(e); });
    auto* game = s.Find<HUDFishingMinigame>();
    ASSERT_NE(game, nullptr);

    // First cast: the trout bites, is hooked and reeled in.
    s.Cast();
    ASSERT_TRUE(s.Until([] { return Local()->fishing.isFishing; })) << "the server accepted the cast";
    ASSERT_TRUE(s.Until([] { return Local()->fishing.baitedFishId == kTrout; })) << "a bite";
    client.StepFrames(10);
    testsupport::WriteScreenshot("fishing_session_2_bite");
    ASSERT_TRUE(s.Hooked(kTrout));
    ASSERT_TRUE(s.Until([&] { return game->IsVisible(); })) << "the reel game opens on the hook";
    ASSERT_TRUE(s.ReelIn(*game, "fishing_session_3_reel_game"));
    ASSERT_TRUE(s.Until([&] {
        auto* p = s.Find<FishCaughtPopup>();
        return p && p->IsVisible();
    })) << "the catch popup";
    FishCaughtPopup* popup = s.Find<FishCaughtPopup>();
    EXPECT_TRUE(popup->isNew) << "the first trout";
    EXPECT_FLOAT_EQ(popup->fishWeight, 5.0f);
    client.StepFrames(40);
    testsupport::WriteScreenshot("fishing_session_4_first_catch");
    ASSERT_TRUE(s.Close(*popup));
    ASSERT_TRUE(s.StoppedFishing());
    ASSERT_TRUE(s.Until([] { return Local()->fishing.fishingExperience > 0; })) << "the catch's experience arrived";
    const int gained = Local()->fishing.fishingExperience;
    ASSERT_TRUE(s.Until([&] { return !s.experiencePopups.empty(); })) << "the gain comes up in the experience popup";
    EXPECT_EQ(s.experiencePopups[0], "+ " + std::to_string(gained) + " XP");
    client.StepFrames(60);
    testsupport::WriteScreenshot("fishing_session_4_experience");

    // Second cast: the sardine is hooked and left alone; the progress drains to a loss.
    client.StepFrames(150);
    s.Cast();
    ASSERT_TRUE(s.Hooked(kSardine)) << "fishing " << Local()->fishing.isFishing << " baited "
                                    << int(Local()->fishing.baitedFishId) << " hooked "
                                    << int(Local()->fishing.hookedFishId) << " minigame " << game->IsVisible();
    ASSERT_TRUE(s.Until([&] { return game->IsVisible(); }));
    ASSERT_TRUE(s.Until([&] { return !game->IsVisible(); })) << "lost without holding";
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_TRUE(s.StoppedFishing()) << "the pull ended the cast on the server";
    EXPECT_EQ(s.host.Players().size(), 1u);

    // Third cast: a heavier trout beats the record.
    client.StepFrames(150);
    s.Cast();
    ASSERT_TRUE(s.Hooked(kTrout));
    ASSERT_TRUE(s.Until([&] { return game->IsVisible(); }));
    ASSERT_TRUE(s.ReelIn(*game));
    ASSERT_TRUE(s.Until([&] { return popup->IsVisible(); }));
    EXPECT_FALSE(popup->isNew);
    EXPECT_FLOAT_EQ(popup->highestWeight, 5.0f);
    EXPECT_FLOAT_EQ(popup->fishWeight, 8.0f);
    engine::Transform* record = popup->GetTransform().FindBreadthFirst("NewRecord");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->GetGameObject().ActiveSelf()) << "8 lb beats 5 lb";
    client.StepFrames(40);
    testsupport::WriteScreenshot("fishing_session_5_new_record");
    ASSERT_TRUE(s.Close(*popup));
    ASSERT_TRUE(s.StoppedFishing());

    // Both trout are in the basket; the heavier one is sold.
    auto troutOf = [](float weight) {
        int n = 0;
        for (const auto& item : Local()->fishing.fishingInventory.items)
            n += item.itemId == kTrout && item.weight == weight;
        return n;
    };
    ASSERT_TRUE(s.Until([&] { return troutOf(5.0f) == 1 && troutOf(8.0f) == 1; })) << "the basket holds both trout";
    const int32_t credits = Local()->fishing.fishingCredits;
    // To the sell counter in the bait shop, by the movement keys; the use key opens the sell tab.
    auto plans = standin::LoadMapPlans(Session::GameData(), std::string(CLIENT_RESOURCE_DIR) + "/Maps", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(plans.count(4) && plans.at(4)->fishShopSell);
    itest::Person& person = *s.person;
    ASSERT_TRUE(person.WalkTo(*plans.at(4)->grid, *plans.at(4)->fishShopSell, 1.2f, 60s))
        << "walked to the sell counter";
    person.RunFor(500ms);
    person.Shoot("7_at_the_counter");
    // The cast button steps back at the counter: a click on it casts nothing onto the floor.
    auto* castButton = s.Find<HUDUseFishingButton>();
    ASSERT_NE(castButton, nullptr);
    person.Click(castButton->GetGameObject());
    person.TapKey("E");
    ASSERT_TRUE(person.RunUntil([&] { return s.Shown<FishShopSellComponent>() != nullptr; }, 10s))
        << "the sell tab opens";
    person.RunFor(500ms);
    EXPECT_FALSE(Local()->fishing.isFishing) << "a click on the cast button at the counter cast the rod";
    FishShopSellComponent* shop = s.Shown<FishShopSellComponent>();
    FishShopItemSellEntry* heavy = nullptr;
    ASSERT_TRUE(person.RunUntil(
        [&] {
            for (const auto& ref : shop->fishShopItemEntries)
                if (auto* card = dynamic_cast<FishShopItemSellEntry*>(ref.Get());
                    card && card->HasFishingData() && card->GetItemId() == kTrout && card->GetWeight() == 8.0f &&
                    card->GetGameObject().ActiveInHierarchy())
                    heavy = card;
            return heavy != nullptr;
        },
        10s))
        << "a card for the 8 lb trout";
    person.RunFor(800ms);
    person.Shoot("7_sell_tab");
    person.Click(heavy->GetGameObject());
    ASSERT_TRUE(person.RunUntil([&] { return heavy->IsSelected(); }, 5s)) << "a click selects the fish";
    FishShopSellButton* sellButton = shop->sellButton.Get();
    ASSERT_NE(sellButton, nullptr);
    ASSERT_TRUE(person.RunUntil([&] { return sellButton->priceValue > 0 && sellButton->isInteractable; }, 5s));
    person.Click(sellButton->GetGameObject());
    ASSERT_TRUE(person.RunUntil([&] { return s.Shown<FishingSellConfirmationPopup>() != nullptr; }, 10s))
        << "the sale asks for confirmation";
    FishingSellConfirmationPopup* confirm = s.Shown<FishingSellConfirmationPopup>();
    EXPECT_EQ(confirm->itemsAmount, 1);
    person.RunFor(800ms);
    person.Shoot("7_sell_confirmation");
    ASSERT_TRUE(person.ClickNamed(confirm->GetGameObject(), "ConfirmButton"));
    ASSERT_TRUE(person.RunUntil([&] { return troutOf(8.0f) == 0; }, 30s)) << "sold";
    EXPECT_GT(Local()->fishing.fishingCredits, credits) << "the sale paid";
    EXPECT_EQ(troutOf(5.0f), 1);
    ASSERT_TRUE(person.RunUntil([&] { return s.Shown<FishingSellConfirmationPopup>() == nullptr; }, 10s));
    person.RunFor(500ms);
    person.Shoot("7_sold");
    ASSERT_TRUE(person.ClickNamed(shop->GetGameObject(), "CloseButton"));
    ASSERT_TRUE(person.RunUntil([&] { return s.Shown<FishShopSellComponent>() == nullptr; }, 10s));
    auto* inventory = s.Find<FishingInventoryWidget>();
    ASSERT_NE(inventory, nullptr);
    inventory->Show(false);
    client.StepFrames(60);
    testsupport::WriteScreenshot("fishing_session_6_inventory");
    inventory->Hide(false);
    client.StepFrames(30);

    // The ranking counts both catches.
    auto* board = s.Find<HUDFishingLeaderboard>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(s.Until([&] { return !board->players.empty() && board->players[0].fishCaught == 2; }));
    EXPECT_EQ(board->players[0].playerId, Local()->id);
    board->OpenLeaderboardPopup();
    ASSERT_TRUE(s.Until([&] {
        auto* p = s.Find<FishingLeaderboardPopup>();
        return p && p->IsVisible();
    }));
    client.StepFrames(40);
    testsupport::WriteScreenshot("fishing_session_8_leaderboard");
}

}  // namespace
