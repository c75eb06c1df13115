// The other modes as a person reaches them: each through its own entry of the main menu,
// clicked with the pointer, to the server the gateway keeps for that party mode (the gateway's
// default server is a dead port), and played to the mode's end against the refereed stand-in
// server and its stand-in players: hide and seek to a win, hangout to the console's restart and
// left by its settings, fishing to a catch sold at the fish shop and left. Screenshots of each stage go to the build's screenshots/.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "fishing/FishCaughtPopup.h"
#include "fishing/FishShopItemSellEntry.h"
#include "fishing/FishShopSellButton.h"
#include "fishing/FishShopSellComponent.h"
#include "fishing/FishingSellConfirmationPopup.h"
#include "fishing/HUDFishingMinigame.h"
#include "fishing/HUDUseFishingButton.h"
#include "fishing/HowToFishPopup.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/LocalMapLake.h"
#include "frontend/HUDHideAndSeekButton.h"
#include "frontend/MainMenuFishingButton.h"
#include "frontend/MainScreen.h"
#include "frontend/SettingsMenuWidget.h"
#include "hud/GameSettingsWidget.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/UiHUDGameTimer.h"
#include "match/GamePlayer.h"
#include "match/GameMap.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "tests/integration/MenuPerson.h"
#include "tests/integration/PersonAtTheWindow.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"
#include "ui/ConfirmationPopup.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;

// One id serves the whole fishing run: it scripts the referee's bite, is matched against the
// baited fish, counted in the basket and looked for on the shop's cards.
constexpr uint8_t kTrout = 2;

// Null while no GameRunner exists, so also after the match is left. The tests dereference the
// result unchecked, which relies on Landed having succeeded first.
GamePlayer* Local() { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; }
// Drops the height: a position of (3, 0.5, -2) becomes (3, -2), so the y of the result is the
// world's z. Distances between two such points ignore slopes and steps.
Vector2 Ground(const engine::Vector3& p) { return {p.x, p.z}; }

// The backend, one refereed match server, and the gateway sending the party of `partyMode` to it.
struct ModeServices {
    // Members are destroyed in reverse order: the gateway goes first, then the match server it
    // points to, then the backend. The tests declare the person after this struct, so the client
    // is gone before its services are.
    standin::BackendStandIn backend;
    standin::MatchRefereeHost host;
    // Created in Start rather than with the struct, because its arguments need the port of a match
    // server that is already running.
    std::unique_ptr<testsupport::NodeStandin> gateway;

    // Brings the services up in the order they depend on each other and stops at the first
    // failure, with the reason in error. The options are taken by value because the game data path
    // is filled in here, replacing whatever the caller set.
    bool Start(const std::string& partyMode, standin::MatchRefereeHost::Options options, std::string& error) {
        // The comma expression stores the reason and then yields false, so one return does both.
        // The helpers below use the same form, with std::nullopt where an optional is returned.
        if (!backend.Start()) return (error = "backend", false);
        options.gameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
        if (!host.Start(options, error)) return false;
        // Port 1 is the default match server, where nothing answers, so reaching a match shows
        // that the gateway routed by party mode. With the host on port 40123 and the mode
        // "fishing", the last argument reads "fishing=40123".
        gateway = std::make_unique<testsupport::NodeStandin>(
            "server.js", std::vector<std::string>{"--match-port", "1", "--match-version", "1.0.0", "--mode-server",
                                                  partyMode + "=" + std::to_string(host.Server().Port())});
        if (!gateway->Started()) return (error = "gateway", false);
        return true;
    }
    // Needs a successful Start, since the gateway pointer is null until then.
    std::string Gateway() const { return gateway->HttpBase() + "/gateway/"; }
};

// In the match scene with the local player known to the referee.
bool Landed(itest::MenuPerson& person, standin::MatchRefereeHost& host, GameMode mode) {
    // Waits for client and referee to agree. The order of the tests matters: Local() must be
    // non-null before its id is read, and a non-null Local() also means GameRunner::Current() can
    // be used. An id of 0 counts as not yet assigned. On a false return the callers print the
    // scene the client settled in.
    return person.RunUntil(
        [&] {
            return person.Client().SettledScene() == "GameScene" && Local() && Local()->id != 0 &&
                   GameRunner::Current()->Mode() == mode && host.Players().count(Local()->id);
        },
        60s);
}

// W held from the fishing spawn until the water stops the walk: the player stands at the lake's
// edge, facing it.
bool WalkToTheWater(itest::MenuPerson& person) {
    // The water is found by the lack of progress along z, not by a known coordinate. Every move of
    // more than 0.01 restarts a one-second clock, and the walk counts as stopped when that clock
    // runs out.
    const float startZ = Local()->Position().z;
    float lastZ = startZ;
    auto lastMove = std::chrono::steady_clock::now();
    person.Key("W", true);
    const bool stopped = person.RunUntil(
        [&] {
            const float z = Local()->Position().z;
            const auto now = std::chrono::steady_clock::now();
            // lastZ changes only when the threshold is passed, so slow movement still adds up: at
            // 0.004 a frame, the third frame is 0.012 away and counts as a move.
            if (std::fabs(z - lastZ) > 0.01f) lastZ = z, lastMove = now;
            // The first unit of the walk is required so that standing still before the walk gets
            // going is not taken for the shore. From a start at z = -10, a pause at -9.5 does not
            // end the wait, while one second at -2.4 does.
            return z > startZ + 1 && now - lastMove > 1s;
        },
        30s);
    // Let go on a timeout too, so that a failed walk does not leave the key held.
    person.Key("W", false);
    person.RunFor(300ms);
    return stopped;
}

// Drives one full round: menu button, lobby, start by the leader, the gauge checked against the
// wall clock, then an idle wait for the result. Either side may win, so the checks after the round
// depend on the winner that the round-ended event reports.
TEST(ModesFromMenu, HideAndSeekFromItsButtonPlaysToAWin) {
    ModeServices s;
    standin::MatchRefereeHost::Options options;
    options.rules.mode = 2;
    options.rules.requiredPlayers = 3;
    options.standins = 2;
    std::string error;
    ASSERT_TRUE(s.Start("hideandseek", options, error)) << error;
    itest::MenuPerson person(s.backend.Domain(), s.Gateway(), "modes_hide_and_seek_");
    ASSERT_TRUE(person.ReachMainMenu(error)) << error;

    auto* button = person.Find<HUDHideAndSeekButton>();
    ASSERT_NE(button, nullptr);
    // Finding the widget does not mean that it is offered yet, so both its own flag and its
    // visibility are awaited before the click.
    ASSERT_TRUE(person.RunUntil([&] { return button->isActive && button->IsVisible(); }, 30s)) << "the offer is on";
    person.Shoot("1_menu");
    person.Click(button->GetGameObject());
    ASSERT_TRUE(Landed(person, s.host, GameMode::HideAndSeek)) << "stuck at " << person.Client().SettledScene();
    EXPECT_EQ(GameRunner::Current()->MapId(), 1);
    ASSERT_TRUE(person.RunUntil([&] { return s.host.Players().size() == 3u; }, 30s)) << "the stand-ins join";
    person.RunFor(1000ms);
    person.Shoot("2_lobby");

    std::vector<GameRoundEndedEvent> ended;
    // Subscribed before the start button is clicked, so the end of the round cannot be missed.
    // Events without player ids are left out, and the count of exactly one further down refers to
    // the rest.
    EventManager::Instance()->Subscribe<GameRoundEndedEvent>([&](const GameRoundEndedEvent& e) {
        if (e.hasPlayerIds) ended.push_back(e);
    });
    auto* lobby = person.Find<HUDStateLobbyWidget>();
    ASSERT_TRUE(lobby && lobby->startButton);
    ASSERT_TRUE(Local()->isLeader) << "the first in the lobby leads it";
    person.Click(lobby->startButton->GetGameObject());
    ASSERT_TRUE(person.RunUntil([] { return GameRunner::Current()->CurrentState() == GameState::InGame; }, 30s))
        << "the round starts";
    // Taken when the client sees the round running; the check on the length of a hiders' win
    // measures from here.
    const auto roundStart = std::chrono::steady_clock::now();
    // Every player knows who the monster is: the start cinematic names it.
    auto monstersKnown = [] {
        // A null player entry adds nothing. The count stays at zero until the client has been told
        // the role, which is why it is polled and not read once.
        int n = 0;
        for (const auto& [id, p] : GameRunner::Current()->Players()) n += p && p->IsTurncloak() ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(person.RunUntil([&] { return monstersKnown() == 1; }, 10s)) << monstersKnown() << " monsters known";

    // The round gauge fills over 360 s: 3 s of play add 3/360 of it.
    auto* gauge = person.Find<UiHUDGameTimer>();
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(person.RunUntil([&] { return gauge->IsVisible() && gauge->timerFill; }, 10s));
    person.RunFor(500ms);
    // The first reading is the base for the difference below. It must be under 10/360, about
    // 0.028, which means less than ten seconds of the round have gone.
    const float early = gauge->timerFill->FillAmount();
    EXPECT_LT(early, 10.0f / 360) << "a round just begun";
    person.RunFor(3000ms);
    // Three seconds add 3/360, about 0.0083. The tolerance of 1/360 accepts a growth worth two to
    // four seconds, which leaves room for uneven frames but fails a gauge that stands still or
    // runs at double speed.
    EXPECT_NEAR(gauge->timerFill->FillAmount() - early, 3.0f / 360, 1.0f / 360);
    // Past the start cinematic, the map.
    person.RunFor(4000ms);
    person.Shoot("3_round");

    // The monster hunts once unleashed; the round ends when every hider is caught or time runs out.
    auto resultShown = [&] { return person.Shown<MatchVanillaResultWidget>() != nullptr; };
    // The limit exceeds the 360 seconds of a full round by 40, so a round that runs out of time
    // still has room to show its result.
    ASSERT_TRUE(person.RunUntil(resultShown, 400s)) << "the round ends by a win";
    ASSERT_EQ(ended.size(), 1u);
    const bool monsterWon = ended[0].didTurncloaksWin;
    // A hiders' win whose end data does not mention a task must have come from the clock, so it
    // has to have lasted a good while. For a monster's win or a win by tasks the length is left
    // open, since both can come early.
    if (!monsterWon && ended[0].endRoundData.find("task") == std::string::npos) {
        EXPECT_GT(std::chrono::steady_clock::now() - roundStart, 100s) << "the hiders win by their tasks or on time";
    }
    int monsters = 0;
    for (const auto& [id, ref] : GameRunner::Current()->Players()) monsters += ref && ref->IsTurncloak();
    EXPECT_EQ(s.host.State(), standin::MatchReferee::State::Lobby);
    // At most one, and zero is accepted as well: the referee is already back in its lobby by the
    // time the result is on screen.
    EXPECT_LE(monsters, 1);
    person.RunFor(1000ms);
    // The winner goes into the file name, because the round can end either way from one run to the
    // next.
    person.Shoot(monsterWon ? "4_result_monster_won" : "4_result_hiders_won");
}

// The header's settings button, then the screen's hangout button, clicked: in the hangout with
// the stand-ins, standing where the referee put the person. The player's id, or none (error says
// where it stuck).
std::optional<uint8_t> IntoHangout(itest::MenuPerson& person, ModeServices& s, std::string& error) {
    if (!person.ReachMainMenu(error)) return std::nullopt;
    auto* settings = person.Find<SettingsMenuWidget>();
    engine::GameObject* settingsButton = nullptr;
    // The button is looked up by object name among those of its type. The loop does not break, so
    // with several matches the last one is clicked.
    for (auto* b : person.Engine().FindObjectsOfType<ui::Button>())
        if (b->GetGameObject().Name() == "SettingsButton") settingsButton = &b->GetGameObject();
    if (!settings || !settingsButton) return (error = "no settings button", std::nullopt);
    person.Click(*settingsButton);
    if (!person.RunUntil([&] { return settings->IsVisible(); }, 10s))
        return (error = "the settings screen opens not", std::nullopt);
    person.RunFor(500ms);
    person.Shoot("1_settings");
    if (!settings->hangoutButton) return (error = "no hangout button", std::nullopt);
    person.Click(settings->hangoutButton->GetGameObject());
    if (!Landed(person, s.host, GameMode::Hangout))
        return (error = "stuck at " + person.Client().SettledScene(), std::nullopt);
    // Three is the map the tests put in rules.mapId; a different id means the client loaded
    // another map than the referee plays on.
    if (GameRunner::Current()->MapId() != 3) return (error = "not on the hangout map", std::nullopt);
    if (!person.RunUntil([&] { return s.host.Players().size() == 4u; }, 30s))
        return (error = "the stand-ins join not", std::nullopt);
    const uint8_t id = Local()->id;
    if (!person.RunUntil(
            [&] {
                // Landed has already seen this id in the referee's list, so at() finds it. The
                // client must stand within 0.05 units of the referee's position: an offset of 0.03
                // on both axes (0.042) passes, 0.04 on both (0.057) does not. Callers can then use
                // the client's position as the starting point.
                const net::Vector3 at = s.host.Players().at(id).position;
                return Vector2::Distance(Ground(Local()->Position()), {at.x, at.z}) < 0.05f;
            },
            30s))
        return (error = "not standing where the referee put it", std::nullopt);
    return id;
}

// Escape's settings, their exit button and the confirmation, clicked: out of the match, at the
// main menu, and the referee saw the player leave.
bool LeaveBySettings(itest::MenuPerson& person, standin::MatchRefereeHost& host, uint8_t id, std::string& error) {
    // Each step waits for the effect of the one before it, so error names the step that got stuck.
    // The player's id comes in as a parameter because Local() is null once the match is gone,
    // while the referee still has to be asked about that id.
    auto* settings = person.Find<GameSettingsWidget>();
    if (!settings) return (error = "no settings in the match", false);
    person.TapKey("Escape");
    if (!person.RunUntil([&] { return settings->IsVisible(); }, 5s)) return (error = "Escape opens no settings", false);
    person.RunFor(400ms);
    person.Shoot("leave_1_settings");
    if (!person.ClickNamed(settings->GetGameObject(), "ExitButton")) return (error = "no exit button", false);
    ConfirmationPopup* confirm = nullptr;
    // The predicate stores the popup as it tests for it, so after success confirm holds the widget
    // that was just seen and needs no second search.
    if (!person.RunUntil([&] { return (confirm = person.Shown<ConfirmationPopup>()) != nullptr; }, 5s))
        return (error = "the exit asks nothing", false);
    person.RunFor(400ms);
    if (!person.ClickNamed(confirm->GetGameObject(), "ConfirmButton")) return (error = "no confirm button", false);
    if (!person.RunUntil([&] { return person.Client().SettledScene() == App::kMainMenuScene; }, 30s))
        return (error = "stuck at " + person.Client().SettledScene(), false);
    if (GameRunner::Exists()) return (error = "the match is still there", false);
    // The client reaches the menu on its own, so the referee is given time to drop the player.
    // Checking at once could catch it still listed.
    if (!person.RunUntil([&] { return !host.Players().count(id); }, 15s))
        return (error = "the referee saw no leave", false);
    // A settled scene does not yet mean that the menu is drawn, so its visibility is awaited
    // separately.
    auto* menu = person.Find<MainScreen>();
    if (!menu || !person.RunUntil([&] { return menu->IsVisible(); }, 10s))
        return (error = "the main menu does not show", false);
    return true;
}

// Walks the person away from the start, then types a restart into the console and expects both
// sides back at the start. This needs the development option and the console keys, which the other
// tests here do without.
TEST(ModesFromMenu, HangoutFromTheSettingsEndsByTheConsoleRestart) {
    ModeServices s;
    standin::MatchRefereeHost::Options options;
    options.rules.mode = 3;
    options.rules.mapId = 3;
    options.standins = 3;
    std::string error;
    ASSERT_TRUE(s.Start("hangout", options, error)) << error;
    itest::MenuPerson person(s.backend.Domain(), s.Gateway(), "modes_hangout_", /*development=*/true);
    person.AddConsoleKeys();
    std::optional<uint8_t> joined = IntoHangout(person, s, error);
    ASSERT_TRUE(joined) << error;
    const uint8_t id = *joined;
    person.RunFor(1000ms);
    // Serves twice: as the base for the distance walked and as the place the restart has to return
    // to.
    const Vector2 start = Ground(Local()->Position());
    person.Shoot("2_arrived");

    // The stand-ins wander; the person walks away from the start.
    std::map<uint8_t, Vector2> before;
    for (const auto& [pid, p] : s.host.Players())
        if (p.standin) before[pid] = {p.position.x, p.position.z};
    person.Key("D", true);
    person.RunFor(1500ms);
    person.Key("D", false);
    person.Key("W", true);
    person.RunFor(1000ms);
    person.Key("W", false);
    person.RunFor(3000ms);
    // More than 3 units away, while the restart check accepts 0.3 around the start. Without this
    // distance the later check could pass with no restart at all.
    ASSERT_GT(Vector2::Distance(Ground(Local()->Position()), start), 3.0f) << "the person walked";
    int wandered = 0;
    for (const auto& [pid, p] : s.host.Players())
        if (before.count(pid)) wandered += Vector2::Distance(before[pid], {p.position.x, p.position.z}) > 0.5f;
    EXPECT_GE(wandered, 1) << "the stand-ins hang out too";
    person.Shoot("3_walked");

    // The developer console's restart sends everybody back to the start.
    person.TapKey("`");
    // Checked before typing, so that a console which did not open fails here and not as a missing
    // restart half a minute later.
    ASSERT_TRUE(console::DeveloperConsole::Of(person.Engine()).IsOpen());
    person.Type("server-restart");
    person.TapKey("Return");
    person.TapKey("`");
    ASSERT_TRUE(person.RunUntil(
        [&] {
            // Client and referee are both compared with the start in the same frame. A client that
            // jumped back alone, or a referee whose move did not reach the client, keeps the wait
            // going until it times out.
            const net::Vector3 at = s.host.Players().at(id).position;
            return Vector2::Distance(Ground(Local()->Position()), start) < 0.3f &&
                   Vector2::Distance({at.x, at.z}, start) < 0.3f;
        },
        30s))
        << "back at the start on the client and the referee";
    EXPECT_EQ(GameRunner::Current()->Mode(), GameMode::Hangout);
    person.RunFor(500ms);
    person.Shoot("4_restarted");
}

// A hangout has no round to end: the person leaves it as any match, by Escape's settings, their
// exit button and the confirmation, for the main menu.
TEST(ModesFromMenu, HangoutIsLeftByTheSettingsExitForTheMainMenu) {
    ModeServices s;
    standin::MatchRefereeHost::Options options;
    options.rules.mode = 3;
    options.rules.mapId = 3;
    options.standins = 3;
    std::string error;
    ASSERT_TRUE(s.Start("hangout", options, error)) << error;
    itest::MenuPerson person(s.backend.Domain(), s.Gateway(), "modes_hangout_leave_");
    std::optional<uint8_t> joined = IntoHangout(person, s, error);
    ASSERT_TRUE(joined) << error;
    const uint8_t id = *joined;
    const Vector2 start = Ground(Local()->Position());
    person.Key("D", true);
    person.RunFor(1500ms);
    person.Key("D", false);
    person.RunFor(500ms);
    // Shows that the person really played before leaving: over 3 units from 1.5 seconds of holding
    // D.
    ASSERT_GT(Vector2::Distance(Ground(Local()->Position()), start), 3.0f) << "the person walked";
    person.Shoot("2_walked");

    ASSERT_TRUE(LeaveBySettings(person, s.host, id, error)) << error;
    person.RunFor(1000ms);
    person.Shoot("4_main_menu");
}

// Follows one fish all the way through: bite, reel, popup, basket, sell card, sale. The person is
// an itest::Person here because the way to the shop needs its WalkTo.
TEST(ModesFromMenu, FishingFromItsButtonCatchesSellsTheCatchAndLeaves) {
    ModeServices s;
    standin::MatchRefereeHost::Options options;
    options.rules.mode = 4;
    options.rules.mapId = 4;
    // Scripts the bite: a trout with a weight of 5, the same figure the catch popup must show
    // later.
    options.fishingBites = {{kTrout, 5.0f}};
    std::string error;
    ASSERT_TRUE(s.Start("fishing", options, error)) << error;
    itest::Person person(s.backend.Domain(), s.Gateway(), "modes_fishing_");
    ASSERT_TRUE(person.ReachMainMenu(error)) << error;

    auto* button = person.Find<MainMenuFishingButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(person.RunUntil([&] { return button->isActive && button->IsVisible(); }, 30s)) << "the offer is on";
    person.Shoot("1_menu");
    person.Click(button->GetGameObject());
    ASSERT_TRUE(Landed(person, s.host, GameMode::Fishing)) << "stuck at " << person.Client().SettledScene();
    EXPECT_EQ(GameRunner::Current()->MapId(), 4);
    const uint8_t id = Local()->id;

    // The guide of the first fishing lobby, read and closed.
    ASSERT_TRUE(person.RunUntil([&] { return person.Shown<HowToFishPopup>() != nullptr; }, 30s));
    person.RunFor(800ms);
    person.Shoot("2_how_to_fish");
    ASSERT_TRUE(person.ClickNamed(person.Shown<HowToFishPopup>()->GetGameObject(), "CloseButton"));
    ASSERT_TRUE(person.RunUntil([&] { return person.Shown<HowToFishPopup>() == nullptr; }, 10s));
    person.RunFor(1000ms);
    ASSERT_TRUE(WalkToTheWater(person)) << "walked to " << Local()->Position().z;

    // A cast into the lake: the fishing button held half a second.
    auto* rod = person.Find<HUDUseFishingButton>();
    ASSERT_NE(rod, nullptr);
    // The point is computed once and pressed again throughout the reel game, so cast and reel go
    // through the same button.
    const Vector2 at = itest::MenuPerson::Centre(rod->GetGameObject());
    person.Kit().Move(at);
    person.Frame();
    // Pressed and released by hand because Click lets go after a single frame, and the cast
    // depends on how long the button is held.
    person.Kit().Down(at);
    person.RunFor(500ms);
    person.Kit().Up(at);
    ASSERT_TRUE(person.RunUntil([] { return Local()->fishing.isFishing; }, 30s)) << "the server took the cast";
    ASSERT_TRUE(person.RunUntil([] { return Local()->fishing.baitedFishId == kTrout; }, 60s)) << "a bite";
    person.Shoot("3_bite");

    // The reel game: the button held while the bar is below the safe zone, let go above it.
    auto* game = person.Find<HUDFishingMinigame>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(person.RunUntil([&] { return game->IsVisible(); }, 60s)) << "the reel game opens on the hook";
    bool down = false;
    int frames = 0;
    // The predicate also plays the game: on every frame it compares the bar with the safe zone and
    // sets the button accordingly. It ends when the game closes, whether the fish was caught or
    // lost; the popup awaited afterwards tells the two apart.
    ASSERT_TRUE(person.RunUntil(
        [&] {
            if (!game->IsVisible()) return true;
            // Counted with == so that the picture is taken once. Shoot runs a frame of its own
            // inside this wait.
            if (++frames == 90) person.Shoot("4_reel");
            const bool want = game->currentBarPositionRatio < game->safeZonePositionRatio;
            // The window gets an event only when the wish changes. With the safe zone at 0.5, a
            // bar at 0.3 presses, 0.4 sends nothing more, and 0.55 releases. The comma binds
            // loosest, so down is updated after either branch.
            if (want != down) want ? person.Kit().Down(at) : person.Kit().Up(at), down = want;
            return false;
        },
        90s));
    // The game can close while the button is held; without this release the press would carry over
    // into the clicks that follow.
    if (down) person.Kit().Up(at);
    ASSERT_TRUE(person.RunUntil([&] { return person.Shown<FishCaughtPopup>() != nullptr; }, 30s)) << "a catch";
    FishCaughtPopup* popup = person.Shown<FishCaughtPopup>();
    EXPECT_TRUE(popup->isNew);
    EXPECT_FLOAT_EQ(popup->fishWeight, 5.0f);
    person.RunFor(800ms);
    person.Shoot("5_catch");
    ASSERT_TRUE(person.RunUntil(
        [&] {
            int n = 0;
            // Exactly one is expected, so a catch that was entered twice fails as well.
            for (const auto& item : Local()->fishing.fishingInventory.items) n += item.itemId == kTrout;
            return n == 1;
        },
        30s))
        << "the trout is in the basket";

    // The catch's OK (a click in its first moments is ignored: clicked until it closes).
    ASSERT_TRUE(person.RunUntil(
        [&] {
            // The popup is looked up anew on each try, since the click before may have closed it.
            // The result of ClickNamed is not needed: a click without effect just leads to another
            // round.
            FishCaughtPopup* shown = person.Shown<FishCaughtPopup>();
            if (!shown) return true;
            person.ClickNamed(shown->GetGameObject(), "CloseButton");
            person.RunFor(300ms);
            return false;
        },
        20s))
        << "OK closes the catch";
    ASSERT_TRUE(person.RunUntil([] { return !Local()->fishing.isFishing; }, 30s));

    // To the sell counter by the movement keys; the use key opens the sell tab; the trout's card,
    // the sell button and the confirmation, clicked.
    std::string planError;
    // The counter's place comes from the game data the referee was started with, together with the
    // map resources, so the test holds no coordinates of its own.
    auto plans = standin::LoadMapPlans(std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json",
                                       std::string(CLIENT_RESOURCE_DIR) + "/Maps", planError);
    ASSERT_TRUE(planError.empty()) << planError;
    // count(4) guards at(4), and the counter's position is tested before it is dereferenced below.
    ASSERT_TRUE(plans.count(4) && plans.at(4)->fishShopSell);
    ASSERT_TRUE(person.WalkTo(*plans.at(4)->grid, *plans.at(4)->fishShopSell, 1.2f, 60s))
        << "walked to the sell counter";
    // Read before the shop opens, as the base for the check that the sale paid.
    const int32_t credits = Local()->fishing.fishingCredits;
    person.TapKey("E");
    ASSERT_TRUE(person.RunUntil([&] { return person.Shown<FishShopSellComponent>() != nullptr; }, 10s))
        << "the sell tab opens";
    FishShopSellComponent* shop = person.Shown<FishShopSellComponent>();
    FishShopItemSellEntry* card = nullptr;
    ASSERT_TRUE(person.RunUntil(
        [&] {
            // The cast gives null for entries of another type, and the tests run in order, so an
            // entry is asked for its item id only once it has fishing data. Cards that are not
            // active are skipped because a click could not land on them.
            for (const auto& ref : shop->fishShopItemEntries)
                if (auto* c = dynamic_cast<FishShopItemSellEntry*>(ref.Get());
                    c && c->HasFishingData() && c->GetItemId() == kTrout && c->GetGameObject().ActiveInHierarchy())
                    card = c;
            return card != nullptr;
        },
        10s))
        << "a card for the trout";
    person.RunFor(500ms);
    person.Shoot("6_sell_tab");
    person.Click(card->GetGameObject());
    ASSERT_TRUE(person.RunUntil([&] { return card->IsSelected(); }, 5s)) << "a click selects the fish";
    FishShopSellButton* sell = shop->sellButton.Get();
    ASSERT_NE(sell, nullptr);
    // Selecting the card has to reach the sell button first: the click waits until a price is set
    // and the button accepts input.
    ASSERT_TRUE(person.RunUntil([&] { return sell->priceValue > 0 && sell->isInteractable; }, 5s));
    person.Click(sell->GetGameObject());
    FishingSellConfirmationPopup* confirm = nullptr;
    ASSERT_TRUE(
        person.RunUntil([&] { return (confirm = person.Shown<FishingSellConfirmationPopup>()) != nullptr; }, 10s))
        << "the sale asks for confirmation";
    person.RunFor(500ms);
    ASSERT_TRUE(person.ClickNamed(confirm->GetGameObject(), "ConfirmButton"));
    ASSERT_TRUE(person.RunUntil(
        [&] {
            // One trout left anywhere in the basket keeps the wait going; an empty basket counts
            // as sold.
            for (const auto& item : Local()->fishing.fishingInventory.items)
                if (item.itemId == kTrout) return false;
            return true;
        },
        30s))
        << "sold";
    // Read once without waiting, so the payment has to be visible by the time the trout is gone.
    // The amount is left open; more than before is enough.
    EXPECT_GT(Local()->fishing.fishingCredits, credits) << "the sale paid";
    ASSERT_TRUE(person.RunUntil([&] { return person.Shown<FishingSellConfirmationPopup>() == nullptr; }, 10s));
    person.Shoot("7_sold");
    ASSERT_TRUE(person.ClickNamed(shop->GetGameObject(), "CloseButton"));
    ASSERT_TRUE(person.RunUntil([&] { return person.Shown<FishShopSellComponent>() == nullptr; }, 10s));

    // Done fishing: left by the settings for the main menu.
    ASSERT_TRUE(LeaveBySettings(person, s.host, id, error)) << error;
    person.RunFor(1000ms);
    person.Shoot("8_main_menu");
}

}  // namespace

namespace {

// From the fishing spawn the player walks (W held) up to the water's edge and casts with the
// longest hold: the hook lands 6 units ahead, in the lake, and the lake takes the bite.
TEST(ModesFromMenu, FishingFromTheShoreCastsIntoTheLake) {
    ModeServices s;
    standin::MatchRefereeHost::Options options;
    options.rules.mode = 4;
    options.rules.mapId = 4;
    options.fishingBites = {{kTrout, 5.0f}};
    std::string error;
    ASSERT_TRUE(s.Start("fishing", options, error)) << error;
    itest::MenuPerson person(s.backend.Domain(), s.Gateway(), "modes_shore_");
    ASSERT_TRUE(person.ReachMainMenu(error)) << error;
    auto* button = person.Find<MainMenuFishingButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(person.RunUntil([&] { return button->isActive && button->IsVisible(); }, 30s));
    person.Click(button->GetGameObject());
    ASSERT_TRUE(Landed(person, s.host, GameMode::Fishing)) << "stuck at " << person.Client().SettledScene();
    ASSERT_TRUE(person.RunUntil([&] { return person.Shown<HowToFishPopup>() != nullptr; }, 30s));
    person.RunFor(800ms);
    ASSERT_TRUE(person.ClickNamed(person.Shown<HowToFishPopup>()->GetGameObject(), "CloseButton"));
    ASSERT_TRUE(person.RunUntil([&] { return person.Shown<HowToFishPopup>() == nullptr; }, 10s));
    person.RunFor(500ms);
    GameMap* map = GameRunner::Current()->LocalMap();
    ASSERT_TRUE(map);
    // With exactly one lake, the first entry is the one the cast must land in.
    ASSERT_EQ(map->Lakes().size(), 1u);
    LocalMapLake* lake = map->Lakes()[0].Get();
    ASSERT_TRUE(lake);

    // Towards the lake until the water stops the walk: at its edge (z = -2), not short of it.
    const float spawnZ = Local()->Position().z;
    person.Key("W", true);
    float lastZ = spawnZ;
    auto lastMove = std::chrono::steady_clock::now();
    const bool stopped = person.RunUntil(
        [&] {
            const float z = Local()->Position().z;
            const auto now = std::chrono::steady_clock::now();
            if (std::fabs(z - lastZ) > 0.01f) lastZ = z, lastMove = now;
            return z > spawnZ + 1 && now - lastMove > 1s;
        },
        30s);
    person.Key("W", false);
    ASSERT_TRUE(stopped) << "walked from " << spawnZ << " to " << Local()->Position().z;
    person.RunFor(300ms);
    // Taken after the walk has settled, because the length of the cast is measured from this
    // point.
    const engine::Vector3 shore = Local()->Position();
    EXPECT_LT(shore.z, -2.0f) << "the water is not walked on";
    EXPECT_GT(shore.z, -3.0f) << "the walk ends at the water's edge";
    person.Shoot("1_shore");

    // The longest cast: the fishing button held past a second.
    engine::LogCapture log;
    auto* rod = person.Find<HUDUseFishingButton>();
    ASSERT_NE(rod, nullptr);
    const Vector2 at = itest::MenuPerson::Centre(rod->GetGameObject());
    person.Kit().Move(at);
    person.Frame();
    person.Kit().Down(at);
    // Held well past a second, against half a second in the other fishing test, to get the full
    // range.
    person.RunFor(1300ms);
    person.Kit().Up(at);
    ASSERT_TRUE(person.RunUntil([] { return Local()->fishing.isFishing; }, 30s)) << "the server took the cast";
    const engine::Vector3 hook = Local()->fishing.fishingRodPosition;
    // Measured on the ground, so 5.7 to 6.3 units pass. The next check fixes the direction: from a
    // shore at z = -2.5, a hook at z = 3.5 is 6 ahead and clears the required 3.0, while one
    // thrown sideways fails.
    EXPECT_NEAR(Vector2::Distance(Ground(hook), Ground(shore)), 6.0f, 0.3f) << "the hook lies 6 units ahead";
    EXPECT_GT(hook.z, shore.z + 5.5f) << "ahead is the lake";
    EXPECT_TRUE(lake->IsValidSwimingPoint(hook)) << hook.x << ", " << hook.z;
    EXPECT_TRUE(lake->IsValidLakePoint(hook)) << hook.x << ", " << hook.z;

    ASSERT_TRUE(person.RunUntil([] { return Local()->fishing.baitedFishId == kTrout; }, 60s)) << "a bite";
    person.RunFor(300ms);
    EXPECT_FALSE(log.Contains("Fishing position seems not match")) << "the lake of the cast is found";
    bool baited = false;
    // Null entries are skipped and one fish is enough. The owner is compared by pointer, so it has
    // to be this very player; a lake without active fish leaves baited false and fails the check.
    for (const auto& fish : lake->activedFishes) baited |= fish && fish->playerBaitOwner.Get() == Local();
    EXPECT_TRUE(baited) << "a fish of the lake takes the bait";
    person.Shoot("2_bite");
}

}  // namespace
