/*
 * Runs the fishing tutorial on a simulated game screen and checks when it starts, when it opens
 * its guide and when it counts as seen. Lobby builds that screen on a preferences file named by
 * the test, so a second Lobby on the same path plays the next start on the same device. The
 * tutorial reacts over time, so frames have to run between an action and its check, either as a
 * fixed number or through WaitFor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "core/StorageManager.h"
#include "fishing/FishingModeHints.h"
#include "ui/HowToFishEvents.h"
#include "fishing/HowToFishPopup.h"
#include "hud/HintStepHowToFish.h"
#include "match/GameRunnerEvents.h"
#include "tests/hud/HudScreens.h"

namespace {

// The process id keeps parallel runs apart. The store and its ".key" companion are both removed,
// so a file left by an earlier run cannot make the tutorial count as seen.
std::string FreshStore(const std::string& name) {
    auto path =
        std::filesystem::temp_directory_path() / ("fishing-hints-" + name + "-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".key");
    return path.string();
}

struct Lobby : hudtest::GameScreen {
    FishingModeHints* hints = nullptr;

    Lobby(const std::string& db, GameState state, const std::function<void(engine::Engine&)>& prepare = {})
        : GameScreen(Config(db), false, prepare) {
        match->AddPlayer(1, "Angler", true);
        Configure(GameMode::Fishing);
        State(state);
        hints = Find<FishingModeHints>();
    }
    static engine::EngineConfig Config(const std::string& db) {
        engine::EngineConfig c;
        c.preferencesPath = db;
        return c;
    }
    // Counts 60 frames to a second, so 3 seconds allow at most 180 frames. The condition is tested
    // before each frame, and a condition that already holds costs none.
    bool WaitFor(const std::function<bool()>& done, float seconds = 30) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }
    HowToFishPopup* Popup() { return Find<HowToFishPopup>(); }
    bool PopupOpen() {
        HowToFishPopup* p = Popup();
        return p && p->IsVisible();
    }
};

TEST(FishingHints, TheFirstFishingLobbyOpensTheGuideAndClosingItEndsTheTutorialForGood) {
    const std::string db = FreshStore("first");
    {
        // The enclosing scope destroys this Lobby before the second one opens the same store.
        Lobby l(db, GameState::Lobby);
        ASSERT_NE(l.hints, nullptr);
        ASSERT_TRUE(l.WaitFor([&] { return l.hints->IsVisible(); }, 3)) << "starts within about a second";
        ASSERT_TRUE(l.WaitFor([&] { return l.PopupOpen(); }, 3)) << "its step opens the guide";
        l.Frames(20);
        std::string error;
        EXPECT_TRUE(l.Shot("fishing_how_to_fish_popup.png", &error)) << error;
        EXPECT_FALSE(StorageManager::Instance()->Has("seenHintsFishing"));
        l.Popup()->Hide(false);
        ASSERT_TRUE(l.WaitFor([&] { return !l.hints->IsVisible(); }, 5));
        EXPECT_TRUE(StorageManager::Instance()->Has("seenHintsFishing"));
    }
    Lobby again(db, GameState::Lobby);
    again.Frames(180);
    EXPECT_FALSE(again.hints->IsVisible()) << "never again on this device";
}

TEST(FishingHints, NotDuringPlayNorWithAnyStoredValue) {
    struct Case {
        const char* name;
        GameState state;
        bool stored;
    };
    // The key's presence decides, not its value: a stored false keeps the tutorial away just as
    // true would.
    const Case cases[] = {{"in-game", GameState::InGame, false}, {"stored-false", GameState::Lobby, true}};
    for (const Case& c : cases) {
        const std::string db = FreshStore(c.name);
        Lobby l(db, c.state, [&](engine::Engine&) {
            if (c.stored) StorageManager::Instance()->SetBool("seenHintsFishing", false);
        });
        l.Frames(180);
        EXPECT_FALSE(l.hints->IsVisible()) << c.name;
        EXPECT_FALSE(l.PopupOpen()) << c.name;
    }
}

TEST(FishingHints, LeavingTheFishingModeForcesTheTutorialAwayUnseen) {
    const std::string db = FreshStore("leave");
    Lobby l(db, GameState::Lobby);
    ASSERT_TRUE(l.WaitFor([&] { return l.PopupOpen(); }, 5));
    // Created only after the guide is open, so the closes it records come from leaving the mode.
    hudtest::Recorder<HowToFishPopupClosed> closed;
    l.Configure(GameMode::Core);
    ASSERT_TRUE(l.WaitFor([&] { return !l.hints->IsVisible() && !l.PopupOpen(); }, 5));
    EXPECT_GE(closed.seen.size(), 1u);
    EXPECT_FALSE(StorageManager::Instance()->Has("seenHintsFishing"));

    // Every hide announces a close, also of a hidden guide.
    const size_t before = closed.seen.size();
    l.Popup()->Hide(true);
    l.Popup()->Hide(true);
    EXPECT_EQ(closed.seen.size(), before + 2);
}

}  // namespace
