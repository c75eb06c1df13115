// The census of what is drawn, over every screen of a match at 1920 x 1080: the lobby, the round's
// start cinematic, the round, a meeting and the result, of every mode on its maps; and the fishing
// HUD with its inventory, wiki and shop. Every renderer on show must reach pixels, and no picture
// may be left empty. Each screen gets a screenshot.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "match/GamePlayerEvents.h"
#include "fishing/FishShopBuyComponent.h"
#include "fishing/FishShopSellComponent.h"
#include "fishing/FishingInventoryWidget.h"
#include "fishing/FishingWikiPopup.h"
#include "fishing/HUDFishingWiki.h"
#include "fishing/HUDInventoryButton.h"
#include "fishing/InteractableShowFishShop.h"
#include "hud/MatchHideAndSeekStartWidget.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/MatchVanillaStartWidget.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/DrawCensus.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/LobbySceneKit.h"
#include "tests/support/UiTestKit.h"
#include "world/MenuInteractableObject.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
constexpr uint8_t kTurncloak = static_cast<uint8_t>(GamePlayerRole::Turncloak);

// Builds a started match with six players on its own engine and gives the tests the moves to walk
// it through its screens. The constructor does the setup, Started() tells whether it got through,
// State() and Frames() move the match on, and Census() judges what is then on show. The engine is
// declared first, so it is built before the scene and destroyed after it. The player pointers are
// not deleted here.
struct MatchScreens {
    engine::Engine e;
    testsupport::LobbyScene scene;
    std::vector<GamePlayer*> players;
    std::string tag;

    MatchScreens(GameMode mode, int32_t mapId, std::string name) : tag(std::move(name)) {
        scene.mapId = mapId;
        testsupport::InstallUi(e, 1920, 1080);
        CharacterTemplates::Register(e);
        // Both early returns leave fewer than six players. A constructor cannot report that
        // itself, so a test must ask Started() before it uses the rest.
        if (!scene.Start(e, kFrame)) return;
        // A copy of the runner's current settings with only the mode and map changed, so the other
        // values stay as the scene set them.
        GameRunnerSettings settings = scene.runner->settings;
        settings.mode = mode;
        settings.mapId = mapId;
        scene.runner->OnConfigUpdated(settings);
        players.push_back(scene.local);
        const char* names[] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay"};
        scene.local->OnPlayerConfig(true, "Ann#1", names[0], 0, 0, {}, 0);
        // The five remote players follow the local one in the list. Id 2 becomes "Bob" through
        // names[id - 1], gets network object id 12 and is the one Turncloak made here; ids 3 to 6
        // are crew.
        for (uint8_t id = 2; id <= 6; ++id) {
            auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
            if (!p) return;
            p->networkObject.Attach(10 + id, false, {}, {});
            // Calls from the remote players are accepted and dropped, since no server is there to
            // answer them.
            p->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
            p->NetworkStart();
            p->OnPlayerId(id, false);
            p->OnPlayerState(false, false, false, id == 2 ? kTurncloak : kCrew);
            p->OnPlayerConfig(true, std::string(names[id - 1]) + "#1", names[id - 1], id - 1, 0, {}, 0);
            players.push_back(p);
        }
        // 60 frames of 1/60 s let the match run for one second before the first look at it.
        e.StepFrames(60, kFrame);
    }
    // One local and five remote players, the count reached only when neither early return was
    // taken.
    bool Started() const { return players.size() == 6; }
    void Frames(int n) { e.StepFrames(n, kFrame); }
    void State(GameState from, GameState to, uint8_t triggeredBy = 0) {
        scene.runner->OnStateUpdated(static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0, 0, triggeredBy);
    }
    template <class T>
    T* Visible() {
        // Passing true widens the search, so IsVisible() decides what counts as shown. The search
        // runs afresh on each call, so no pointer is held to a widget that may have gone
        // meanwhile.
        for (T* w : e.FindObjectsOfType<T>(true))
            if (w->IsVisible()) return w;
        return nullptr;
    }
    // A screenshot of what is shown, and its census.
    void Census(const std::string& what) {
        // The tag and the screen name also make the file name, such as
        // census_core_mansion_meeting, so each pair must be unique or a later picture replaces an
        // earlier one.
        SCOPED_TRACE(tag + " " + what);
        testsupport::WriteScreenshot("census_" + tag + "_" + what);
        const auto census = testsupport::TakeDrawCensus(e);
        // With nothing drawn the fault list would be empty too, so the count keeps a blank screen
        // from passing. Both checks are EXPECTs, so the later screens still get their census.
        EXPECT_GT(census.counted, 0);
        EXPECT_TRUE(census.faults.empty()) << tag << " " << what << testsupport::Describe(census.faults);
        std::cout << tag << " " << what << ": " << census.counted << " drawn on their own\n";
    }
};

struct Round {
    GameMode mode;
    int32_t mapId;
    const char* name;
    bool meetings;  // the mode calls meetings and ends with a result
};

TEST(ScreenCensus, EveryModeOnEveryMapDrawsEachOfItsScreens) {
    const Round rounds[] = {
        {GameMode::Core, 1, "core_spaceship", true},
        {GameMode::Core, 2, "core_mansion", true},
        {GameMode::HideAndSeek, 1, "hide_and_seek_spaceship", false},
        {GameMode::HideAndSeek, 2, "hide_and_seek_mansion", false},
        {GameMode::Hangout, 3, "hangout", false},
        {GameMode::Fishing, 4, "fishing", false},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        // Each row gets a fresh engine and match, destroyed at the end of its pass, so no screen
        // carries over into the next mode. A failed ASSERT ends the whole test, and the rows after
        // it are not run.
        MatchScreens s(r.mode, r.mapId, r.name);
        ASSERT_TRUE(s.Started());
        s.Census("lobby");

        // As the server starts a round: the start (the screen fades out), then the state.
        s.scene.runner->OnRoundStarted(1);
        s.Frames(5);
        s.State(GameState::Lobby, GameState::InGame);
        s.Frames(5);
        // The event is raised by hand once the round is in play. The intro is looked for straight
        // after, with no frame between, so it has to be up by then.
        GameEventTriggeredEvent assigned;
        assigned.eventType = GameEventType::RoundDataAssigned;
        RaiseEvent(assigned);
        if (r.mode == GameMode::Core || r.mode == GameMode::HideAndSeek) {
            auto intro = [&]() -> bool {
                if (r.mode == GameMode::Core) return s.Visible<MatchVanillaStartWidget>() != nullptr;
                return s.Visible<MatchHideAndSeekStartWidget>() != nullptr;
            };
            ASSERT_TRUE(intro()) << "the round starts with its cinematic";
            // Two seconds on, the cinematic must still be running, so the census sees it in motion
            // rather than at its first frame.
            s.Frames(120);  // the dummies stepped on by the timeline
            ASSERT_TRUE(intro());
            s.Census("round_start");
            // Waits at most 1200 frames, or 20 s, and stops at the first frame without the intro,
            // so a cinematic that hangs fails the next check instead of looping on.
            for (int i = 0; i < 1200 && intro(); ++i) s.Frames(1);
            ASSERT_FALSE(intro()) << "the cinematic ends";
        }
        s.Frames(60);
        s.Census("round");
        if (!r.meetings) continue;

        // The last argument is the id of the player who triggers the meeting, here 3, "Cid". The
        // 240 frames then give the meeting four seconds to build up.
        s.State(GameState::InGame, GameState::MeetingReport, 3);
        s.Frames(240);
        s.Census("meeting");

        // The meeting is left for play again before the round ends, so the result opens from the
        // in-game state.
        s.State(GameState::MeetingReport, GameState::InGame);
        s.Frames(10);
        s.scene.runner->OnRoundEnded(false, {1, 3, 4}, "tasks", false, false);
        // Up to 600 frames, or 10 s, for the result to appear. The two further seconds after it
        // let the widget fill before its census.
        for (int i = 0; i < 600 && !s.Visible<MatchVanillaResultWidget>(); ++i) s.Frames(1);
        ASSERT_NE(s.Visible<MatchVanillaResultWidget>(), nullptr);
        s.Frames(120);
        s.Census("result");
    }
}

// The fishing HUD on the fishing map with the packaged catalogue, and each of its screens.
TEST(ScreenCensus, TheFishingHudAndItsScreensDrawEachPicture) {
    MatchScreens s(GameMode::Fishing, 4, "fishing_hud");
    ASSERT_TRUE(s.Started());
    s.scene.runner->OnRoundStarted(1);
    s.Frames(5);
    s.State(GameState::Lobby, GameState::InGame);
    GamePlayer* local = s.scene.local;
    // A few of every kind from the packaged catalogue, some of them caught before.
    for (DataFishingType type : {DataFishingType::Fish, DataFishingType::Rod, DataFishingType::Backpack}) {
        const auto items = DataService::Instance()->GetFishingItemsByType(type);
        ASSERT_TRUE(items && !items->empty());
        int taken = 0;
        for (const auto& item : *items) {
            // A null item is skipped before the counter moves, so the limit is three real items of
            // each type. Later items are passed over.
            if (!item || ++taken > 3) continue;
            const auto id = static_cast<uint8_t>(item->id);
            // A fish weighs one more than its minimum, so a minimum of 2 gives 3. Rods and
            // backpacks carry no weight.
            const float weight = type == DataFishingType::Fish ? static_cast<float>(item->minWeight + 1) : 0.0f;
            local->fishing.fishingInventory.items.push_back({id, 1, weight});
            if (type == DataFishingType::Fish) local->fishing.fishingCollection[id] = {id, 1, weight};
        }
    }
    local->fishing.fishingCredits = 500;
    local->fishing.fishingLevel = 3;
    // The credits and level travel as values and must match those set on the player above. The
    // inventory, equipment and collection travel as pointers into the local player, so they are
    // filled before the event goes out.
    LocalPlayerFishingUpdatedEvent update;
    update.fishingLevel = 3;
    update.fishingCredits = 500;
    update.fishingInventory = &local->fishing.fishingInventory;
    update.fishingEquipped = &local->fishing.fishingEquipped;
    update.fishingCollection = &local->fishing.fishingCollection;
    RaiseEvent(update);
    s.Frames(60);
    s.Census("hud");

    auto* inventory = s.e.FindObjectOfType<FishingInventoryWidget>(true);
    auto* inventoryButton = s.e.FindObjectOfType<HUDInventoryButton>(true);
    ASSERT_TRUE(inventory && inventoryButton);
    // The click handler is invoked directly, so no pointer position or hit test takes part.
    inventoryButton->button->onClick.Invoke();
    s.Frames(40);
    ASSERT_TRUE(inventory->IsVisible());
    s.Census("inventory");
    inventoryButton->button->onClick.Invoke();
    s.Frames(40);

    auto* wikiButton = s.e.FindObjectOfType<HUDFishingWiki>(true);
    ASSERT_NE(wikiButton, nullptr);
    wikiButton->button->onClick.Invoke();
    s.Frames(40);
    auto* wiki = s.Visible<FishingWikiPopup>();
    ASSERT_NE(wiki, nullptr);
    s.Census("wiki");
    wiki->Hide(true);
    s.Frames(40);

    // One generic lambda serves both counter types. An ASSERT inside it returns only from the
    // lambda, so the visibility checks after each call are what stop the test when a counter did
    // not open its shop.
    auto useCounter = [&](auto* counter) {
        ASSERT_NE(counter, nullptr) << "the fishing map carries the counter";
        ASSERT_NE(counter->interactableObject.Get(), nullptr);
        for (auto& use : counter->interactableObject->OnTrigger) use();
        s.Frames(40);
    };
    useCounter(s.e.FindObjectOfType<InteractableShowFishShopBuy>(true));
    auto* buy = s.e.FindObjectOfType<FishShopBuyComponent>(true);
    ASSERT_TRUE(buy && buy->IsVisible());
    s.Census("shop_buy");
    // The buying screen is put away before the selling one opens, so the last census is not taken
    // with both up.
    buy->Hide(true);
    s.Frames(40);
    useCounter(s.e.FindObjectOfType<InteractableShowFishShopSell>(true));
    auto* sell = s.e.FindObjectOfType<FishShopSellComponent>(true);
    ASSERT_TRUE(sell && sell->IsVisible());
    s.Census("shop_sell");
}

}  // namespace
