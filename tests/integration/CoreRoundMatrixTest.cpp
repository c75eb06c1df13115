// Whole core rounds on each packaged map, as a crew member and as the Turncloak, driven only by
// the window's events: the menu's PLAY button and the matchmaking popup's button by the pointer,
// the map stepped on at the lobby's settings desk, the leader's START button, the movement and
// kill keys; the stand-ins play the round to a win.
// The result screen names the winning side and puts the person in front when their side won;
// its PLAY AGAIN button brings the person back to the lobby with START offered again.
// Screenshots of each stage go to the build's screenshots/.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/MatchVanillaStartWidget.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/integration/PersonAtTheWindow.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"
#include "world/CurrentMap.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;
using itest::Ground;
using itest::LocalPlayer;
using itest::Person;
using itest::ScreenCentre;

constexpr size_t kPlayers = 6;
constexpr int32_t kMurderDistance = 3;

struct Cell {
    const char* name;
    int32_t mapId;
    const char* sku;
    bool turncloak;
    // Makes the person crew or the only Turncloak of the six.
    uint32_t seed;
};

// Named in test listings by the cell.
void PrintTo(const Cell& cell, std::ostream* os) { *os << cell.name; }

const Cell kCells[] = {
    {"SpaceshipCrew", 1, "map-spaceship", false, 1},
    {"SpaceshipTurncloak", 1, "map-spaceship", true, 4},
    {"MansionCrew", 2, "map-hauntedmansion", false, 1},
    {"MansionTurncloak", 2, "map-hauntedmansion", true, 4},
};

std::string MapSku() {
    GameMap* map = CurrentMap::Map();
    return map && map->Data() ? map->Data()->sku : std::string();
}

MatchVanillaResultWidget* ShownResult(Person& person) {
    for (auto* w : person.Engine().FindObjectsOfType<MatchVanillaResultWidget>())
        if (w->IsVisible()) return w;
    return nullptr;
}

class CoreRoundMatrix : public ::testing::TestWithParam<Cell> {};

TEST_P(CoreRoundMatrix, PlayedByWindowInputToTheResultAndBackToTheLobby) {
    const Cell& cell = GetParam();
    // Before the round: the listener below outlives nothing it touches.
    std::vector<GameRoundEndedEvent> ended;
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    standin::MatchRefereeHost host;
    standin::MatchRefereeHost::Options options;
    options.standins = int(kPlayers) - 1;
    options.gameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
    options.seed = cell.seed;
    options.rules.requiredPlayers = int(kPlayers);
    options.rules.turncloakCount = 1;
    options.rules.taskCount = 2;
    options.rules.murderDistance = kMurderDistance;
    // A crew member's round ends by the stand-in Turncloak's kills or by the crew's vote; the
    // Turncloak's by its kills or by the stand-in crew's tasks.
    options.rules.murderCooldown = cell.turncloak ? 0 : 10;
    options.rules.discussionDuration = 5;
    options.rules.voteDuration = 15;
    std::string error;
    ASSERT_TRUE(host.Start(options, error)) << error;
    testsupport::NodeStandin gateway(
        "server.js", {"--match-port", std::to_string(host.Server().Port()), "--match-version", "1.0.0"});
    ASSERT_TRUE(gateway.Started());
    auto plans = standin::LoadMapPlans(options.gameData, std::string(CLIENT_RESOURCE_DIR) + "/Maps", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(plans.count(1) && plans.count(cell.mapId));
    const standin::StandinMapPlan& plan = *plans.at(cell.mapId);
    const std::string shots = std::string("core_matrix_") + cell.name + "_";
    Person person(backend.Domain(), gateway.HttpBase() + "/gateway/", shots);

    ASSERT_TRUE(itest::JoinByPlay(person, host, kPlayers, error)) << error;
    ASSERT_TRUE(person.RunUntil([&] { return MapSku() == "map-spaceship" && LocalPlayer()->isLeader; }, 30s))
        << "the person leads a lobby on the spaceship";
    // Another map is the leader's choice at the lobby's settings desk.
    if (cell.mapId != 1) {
        ASSERT_TRUE(itest::PickMapAtTheDesk(person, host, plans, 1, "map-spaceship", cell.mapId, cell.sku, error))
            << error;
    }
    person.RunFor(500ms);
    person.Shoot("1_lobby");
    ASSERT_TRUE(itest::StartByButton(person, error)) << error;
    const uint8_t id = LocalPlayer()->id;
    const std::string name = LocalPlayer()->name;
    ASSERT_EQ(LocalPlayer()->IsTurncloak(), cell.turncloak) << "the seed gives the person the cell's side";
    EventManager::Instance()->Subscribe<GameRoundEndedEvent>([&](const GameRoundEndedEvent& e) {
        if (e.hasPlayerIds) ended.push_back(e);
    });
    auto intro = [&] {
        for (auto* w : person.Engine().FindObjectsOfType<MatchVanillaStartWidget>())
            if (w->IsVisible()) return true;
        return false;
    };
    ASSERT_TRUE(person.RunUntil([&] { return !intro(); }, 20s)) << "the round's intro ends";
    person.Shoot("2_round");

    if (cell.turncloak) {
        // Walked up to a crew member by the movement keys, the kill key kills them (pressed again
        // while they walk on, as a player would).
        auto nearestCrew = [&]() -> GamePlayer* {
            GamePlayer* best = nullptr;
            float distance = 1e9f;
            for (auto& [pid, ref] : GameRunner::Current()->Players()) {
                GamePlayer* p = ref.Get();
                if (!p || pid == id || p->isDead || p->IsTurncloak()) continue;
                const float d = engine::Vector3::Distance(p->Position(), LocalPlayer()->Position());
                if (d < distance) distance = d, best = p;
            }
            return best;
        };
        bool killed = false;
        const auto killBy = itest::PersonClock::now() + 90s;
        while (!killed && !ended.size() && itest::PersonClock::now() < killBy) {
            GamePlayer* victim = nearestCrew();
            if (!victim) break;
            const uint8_t victimId = victim->id;
            if (GameRunner::Current()->CurrentState() != GameState::InGame) {
                person.RunFor(300ms);
                continue;
            }
            if (!person.WalkTo(
                    *plan.grid, [&] { return Ground(victim->Position()); }, 1.2f, 15s))
                continue;
            person.TapKey("Q");
            killed =
                person.RunUntil([&] { return host.Players().count(victimId) && host.Players().at(victimId).dead; }, 2s);
        }
        ASSERT_TRUE(killed || !ended.empty()) << "the kill key beside a crew member kills them";
        if (killed) person.Shoot("3_killed");
    }

    // The stand-ins play on to a win; the result screen shows.
    MatchVanillaResultWidget* result = nullptr;
    ASSERT_TRUE(person.RunUntil([&] { return (result = ShownResult(person)) != nullptr; }, 360s))
        << "the round ends by a win with the stand-ins playing";
    ASSERT_EQ(ended.size(), 1u);
    const GameRoundEndedEvent& end = ended[0];
    const bool won = end.didTurncloaksWin == cell.turncloak;
    ASSERT_TRUE(result->winnerLabelText && !result->playerNameEntries.empty() && result->playerNameEntries[0]);
    person.RunFor(1500ms);
    // The winning side's name: one Turncloak won, or the crew.
    EXPECT_EQ(result->winnerLabelText->GetText(), end.didTurncloaksWin ? "Turncloak" : "Crewmates");
    // In front: the person when their side won, else the first winner.
    ASSERT_FALSE(end.playerIds.empty());
    const auto players = GameRunner::Current()->Players();
    const uint8_t front = won ? id : end.playerIds[0];
    ASSERT_TRUE(players.count(front) && players.at(front));
    ui::Text& frontName = *result->playerNameEntries[0];
    EXPECT_EQ(frontName.GetText(), won ? name : players.at(front)->name)
        << (won ? "the person won" : "the person lost");
    const render::Texture& frame = testsupport::Frame(
        person.Engine(), testsupport::BuildScreenshotPath(shots + (won ? "4_result_won.png" : "4_result_lost.png")));
    EXPECT_GT(itest::InkOf(frame, *result->winnerLabelText), 0.02f) << "the winner's name is drawn";
    EXPECT_TRUE(frontName.GetGameObject().ActiveInHierarchy());
    EXPECT_GT(itest::InkOf(frame, frontName), 0.01f) << "the front dummy's name is drawn";

    // PLAY AGAIN: back in the lobby, START offered to the leader again.
    ASSERT_TRUE(itest::PlayAgain(person, error)) << error;
    EXPECT_EQ(host.State(), standin::MatchReferee::State::Lobby);
    EXPECT_EQ(MapSku(), cell.sku) << "the lobby stays on the round's map";
    person.RunFor(800ms);
    person.Shoot("5_back_in_lobby");
}

INSTANTIATE_TEST_SUITE_P(Maps, CoreRoundMatrix, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<Cell>& info) { return std::string(info.param.name); });

}  // namespace
