// A core round on the second map, reached as a person reaches it: the lobby leader walks to the
// lobby's settings desk, opens the match settings with the use key and steps the map choice to the
// mansion with the pointer. Everybody is moved to the mansion's lobby; the round that the START
// button starts hooks every task to its console on the mansion, the minimap (the M key) draws a
// marker at each of them over the whole map, roof included, and the person walks to a console
// and opens its mini-game with the use key. Screenshots of each stage go to the build's
// screenshots/.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "hud/HUDMinimap.h"
#include "hud/HUDStateLobbyWidget.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "tasks/LocalPlayerTask.h"
#include "tests/integration/PersonAtTheWindow.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"
#include "world/CurrentMap.h"
#include "world/LocalMapTaskTrigger.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;
using itest::Ground;
using itest::LocalPlayer;
using itest::Person;
using itest::ScreenCentre;

constexpr int kPlayers = 6;
// The light switches, the grimoire, the garden, the spiders and, up the stairs, the gargoyles.
const std::set<int32_t> kTasks = {280, 203, 208, 230, 204};

std::string GameData() { return std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json"; }

GamePlayer* Local() { return LocalPlayer(); }

std::string MapSku() {
    GameMap* map = CurrentMap::Map();
    return map && map->Data() ? map->Data()->sku : std::string();
}

TEST(PersonMansionRound, TheLeaderPicksTheMansionAndEveryTaskHasItsConsoleAndMarker) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    standin::MatchRefereeHost host;
    standin::MatchRefereeHost::Options options;
    options.standins = kPlayers - 1;
    options.gameData = GameData();
    options.onlyTasks = std::vector<int32_t>(kTasks.begin(), kTasks.end());
    options.seed = 1;  // the person is crew
    options.rules.requiredPlayers = kPlayers;
    options.rules.taskCount = int32_t(kTasks.size());
    options.rules.murderCooldown = 600;
    options.rules.meetingLimit = 0;
    options.rules.sabotageCooldown = 600;
    std::string error;
    ASSERT_TRUE(host.Start(options, error)) << error;
    testsupport::NodeStandin gateway(
        "server.js", {"--match-port", std::to_string(host.Server().Port()), "--match-version", "1.0.0"});
    ASSERT_TRUE(gateway.Started());
    Person person(backend.Domain(), gateway.HttpBase() + "/gateway/", "person_mansion_");
    ASSERT_TRUE(person.Kit().Ready());
    ASSERT_TRUE(person.Client().ReachScene(App::kMainMenuScene, 60s)) << "stuck at " << person.Client().SettledScene();

    person.Client().StepFrames(10);
    ShowPopupEvent play;
    play.popupType = PopupType::MatchmakingOptions;
    RaiseEvent(play);
    person.Client().StepFrames(20);
    auto* popup = person.Engine().FindObjectOfType<SearchMatchmakingPopup>(true);
    ASSERT_NE(popup, nullptr);
    popup->OnTriggerMatchmaking();
    ASSERT_TRUE(person.RunUntil([&] { return Local() && Local()->id != 0 && host.Players().count(Local()->id); }, 60s));
    const uint8_t id = Local()->id;
    ASSERT_TRUE(person.RunUntil([&] { return host.Players().size() == size_t(kPlayers); }, 30s))
        << "the stand-ins join";
    ASSERT_TRUE(person.RunUntil([&] { return MapSku() == "map-spaceship" && Local()->isLeader; }, 30s));

    // The plans of both maps: the walkable ground, the consoles, the lobby's settings desk.
    auto plans = standin::LoadMapPlans(options.gameData, std::string(CLIENT_RESOURCE_DIR) + "/Maps", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(plans.count(1) && plans.count(2));

    // To the desk by the movement keys, the use key, the map's arrow and Escape: both sides move to
    // the mansion, the client builds it.
    ASSERT_TRUE(itest::PickMapAtTheDesk(person, host, plans, 1, "map-spaceship", 2, "map-hauntedmansion", error))
        << error;
    const standin::StandinMapPlan& plan = *plans.at(2);
    const auto* lobbyRoom = plan.RoomOf(GameRoomType::Lobby);
    ASSERT_NE(lobbyRoom, nullptr);
    auto inLobby = [&](Vector2 p) {
        return std::abs(p.x - lobbyRoom->area.at.x) <= lobbyRoom->area.size.x / 2 &&
               std::abs(p.y - lobbyRoom->area.at.y) <= lobbyRoom->area.size.y / 2;
    };
    ASSERT_TRUE(person.RunUntil(
        [&] {
            const net::Vector3 at = host.Players().at(id).position;
            return inLobby({at.x, at.z}) && inLobby(Ground(Local()->Position()));
        },
        20s))
        << "in the mansion's lobby on the referee and the client";
    person.RunFor(500ms);
    person.Shoot("2_mansion_lobby");

    // START: the round's tasks are the mansion's, each hooked to its console.
    auto* lobby = person.Engine().FindObjectOfType<HUDStateLobbyWidget>(true);
    ASSERT_TRUE(lobby && lobby->startButton);
    person.Click(ScreenCentre(lobby->startButton->GetGameObject()));
    ASSERT_TRUE(person.RunUntil(
        [&] {
            return GameRunner::Current()->CurrentState() == GameState::InGame && Local()->tasks.size() == kTasks.size();
        },
        30s))
        << "the round starts with the person's tasks";
    ASSERT_FALSE(Local()->IsTurncloak()) << "the seed makes the person crew";
    GameMap* map = CurrentMap::Map();
    ASSERT_TRUE(map);
    std::set<std::string> armed;
    for (auto& [name, trigger] : map->TaskTriggers())
        if (trigger && trigger->IsInteractable()) armed.insert(name);
    for (const char* console :
         {"Hall_LightSwitches", "Library_Grimoire", "Garden_Plants", "Cellar_Spiders", "Roof_Gargoyles"})
        EXPECT_TRUE(armed.count(console)) << console << " is armed for its task";
    // Past the start cinematic.
    person.RunFor(6000ms);
    person.Shoot("3_round");

    // The minimap: a marker at each armed console, drawn over the map's picture on the screen.
    auto* minimap = person.Engine().FindObjectOfType<HUDMinimap>(true);
    ASSERT_NE(minimap, nullptr);
    person.TapKey("M");
    ASSERT_TRUE(person.RunUntil([&] { return minimap->IsVisible(); }, 10s)) << "M opens the minimap";
    person.RunFor(800ms);
    const render::Texture& frame =
        testsupport::Frame(person.Engine(), testsupport::BuildScreenshotPath("person_mansion_4_minimap.png"));
    // The markers' colour, from the marker template's picture as the frame draws it, against the
    // picture's floor: a marker is a patch the floor around it does not have.
    int markers = 0;
    for (auto& entry : minimap->tasks) {
        LocalMapTaskTrigger* trigger = entry.task.Get();
        ui::RectTransform* rt = entry.mainRect.Get();
        if (!trigger || !rt || !armed.count(trigger->id)) continue;
        SCOPED_TRACE(trigger->id);
        ASSERT_TRUE(rt->GetGameObject().ActiveInHierarchy()) << "its marker shows";
        const Vector2 at = ScreenCentre(rt->GetGameObject());
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < frame.Width() && at.y < frame.Height()) << "on the screen";
        const render::Pixel centre = frame.AtScreen(int(at.x), int(at.y));
        const render::Pixel floor = frame.AtScreen(int(at.x) + 40, int(at.y));
        EXPECT_FALSE(testsupport::Near(centre, floor, 12)) << "a marker over the floor";
        ++markers;
    }
    EXPECT_EQ(markers, int(kTasks.size()));
    person.TapKey("M");
    ASSERT_TRUE(person.RunUntil([&] { return !minimap->IsVisible(); }, 10s));

    // Walking to the light switches; the use key opens their mini-game.
    ASSERT_TRUE(plan.consoles.count("Hall_LightSwitches"));
    ASSERT_TRUE(person.WalkTo(*plan.grid, plan.consoles.at("Hall_LightSwitches"), 1.0f, 60s))
        << "walked to the console";
    person.TapKey("E");
    ASSERT_TRUE(person.RunUntil([&] { return person.OpenTask() != nullptr; }, 10s))
        << "the use key opens the mini-game";
    person.RunFor(500ms);
    person.Shoot("5_minigame");
}

}  // namespace
