// Whole hide-and-seek rounds as a person plays them at the window, against the refereed stand-in
// server and three stand-in players, from the menu's PLAY button through the START button to the
// result screen and by its PLAY AGAIN back to the lobby: once as a hider
// (the tasks revealed and counted, the round gauge, the monster waiting apart, caught: the catch
// scene and the ghost's wait for the end) and once as the monster (frozen for its wait, unleashed,
// catching hiders by the movement and kill keys). Screenshots of each stage go to the build's
// screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "hud/HUDTaskCompletion.h"
#include "hud/HUDTaskEntry.h"
#include "hud/HUDTasks.h"
#include "hud/MatchHideAndSeekStartWidget.h"
#include "hud/MatchNetworkTime.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/PlayerUFOCinematicWidget.h"
#include "hud/UiHUDGameTimer.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/render/Texture.h"
#include "tests/integration/PersonAtTheWindow.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;
using itest::Ground;
using itest::LocalPlayer;
using itest::Person;
using itest::ResultShown;
using itest::ScreenCentre;

constexpr int kPlayers = 4;
constexpr int kMurderDistance = 2;

GamePlayer* Local() { return LocalPlayer(); }

template <class W>
W* Shown(Person& person) {
    for (auto* w : person.Engine().FindObjectsOfType<W>())
        if (w->IsVisible()) return w;
    return nullptr;
}

// The backend, the refereed hide-and-seek server, the gateway and the person in its lobby.
struct HideAndSeekRound {
    standin::BackendStandIn backend;
    standin::MatchRefereeHost host;
    std::unique_ptr<testsupport::NodeStandin> gateway;
    std::unique_ptr<Person> person;
    std::shared_ptr<const standin::StandinMapPlan> plan;
    std::vector<GameRoundEndedEvent> ended;
    std::vector<GameEventType> events;

    bool Start(uint32_t seed, const std::string& shots, std::string& error) {
        if (!backend.Start()) return (error = "backend", false);
        standin::MatchRefereeHost::Options options;
        options.gameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
        options.standins = kPlayers - 1;
        options.seed = seed;
        options.rules.mode = 2;
        options.rules.requiredPlayers = kPlayers;
        options.rules.taskCount = 2;
        options.rules.murderCooldown = 0;
        options.rules.murderDistance = kMurderDistance;
        if (!host.Start(options, error)) return false;
        gateway = std::make_unique<testsupport::NodeStandin>(
            "server.js",
            std::vector<std::string>{"--match-port", std::to_string(host.Server().Port()), "--match-version", "1.0.0"});
        if (!gateway->Started()) return (error = "gateway", false);
        person = std::make_unique<Person>(backend.Domain(), gateway->HttpBase() + "/gateway/", shots);
        if (!person->Kit().Ready()) return (error = "window kit", false);
        auto plans = standin::LoadMapPlans(options.gameData, std::string(CLIENT_RESOURCE_DIR) + "/Maps", error);
        if (!error.empty() || !plans.count(1)) return (error = "plans: " + error, false);
        plan = plans.at(1);
        if (!itest::JoinByPlay(*person, host, kPlayers, error)) return false;
        EventManager::Instance()->Subscribe<GameRoundEndedEvent>([this](const GameRoundEndedEvent& e) {
            if (e.hasPlayerIds) ended.push_back(e);
        });
        EventManager::Instance()->Subscribe<GameEventTriggeredEvent>(
            [this](const GameEventTriggeredEvent& e) { events.push_back(e.eventType); });
        person->RunFor(1000ms);
        return true;
    }

    // The leader's START button, to the round in play.
    bool StartRound(std::string& error) {
        auto* lobby = person->Engine().FindObjectOfType<HUDStateLobbyWidget>(true);
        if (!lobby || !lobby->startButton || !Local()->isLeader) return (error = "no START for the leader", false);
        person->Click(ScreenCentre(lobby->startButton->GetGameObject()));
        if (!person->RunUntil(
                [] {
                    return GameRunner::Current()->CurrentState() == GameState::InGame &&
                           Local()->role != GamePlayerRole::None;
                },
                30s))
            return (error = "the round did not start", false);
        return true;
    }

    bool Unleashed() const {
        for (GameEventType t : events)
            if (t == GameEventType::MonsterUnleash) return true;
        return false;
    }

    GamePlayer* Monster() {
        for (auto& [id, ref] : GameRunner::Current()->Players())
            if (ref && ref->IsTurncloak()) return ref.Get();
        return nullptr;
    }
};

// The result as its screen draws it: when the monster won, the monster with its player's name
// under the Turncloak's title and no dummy; else the crew's name over the winners, the person in
// front when among them.
void ExpectResultDrawn(Person& person, const GameRoundEndedEvent& end, const std::string& monsterName,
                       const std::string& shot) {
    MatchVanillaResultWidget* result = Shown<MatchVanillaResultWidget>(person);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->winnerLabelText && result->alienLabel && !result->playerNameEntries.empty());
    const render::Texture& frame = testsupport::Frame(person.Engine(), testsupport::BuildScreenshotPath(shot));
    EXPECT_GT(itest::InkOf(frame, *result->winnerLabelText), 0.02f) << "the winner's name is drawn";
    if (end.didTurncloaksWin) {
        EXPECT_EQ(result->winnerLabelText->GetText(), "Turncloak");
        EXPECT_EQ(result->alienLabel->GetText(), monsterName);
        EXPECT_TRUE(result->alienLabel->GetGameObject().ActiveInHierarchy()) << "the monster's name shows";
        EXPECT_GT(itest::InkOf(frame, *result->alienLabel), 0.01f) << "the monster's name is drawn";
        for (auto& body : result->playerBodies)
            EXPECT_FALSE(body && body->GetGameObject().ActiveInHierarchy()) << "no dummy beside the monster";
        return;
    }
    EXPECT_EQ(result->winnerLabelText->GetText(), "Crewmates");
    ui::Text* front = result->playerNameEntries[0].Get();
    ASSERT_TRUE(front && front->GetGameObject().ActiveInHierarchy());
    EXPECT_GT(itest::InkOf(frame, *front), 0.01f) << "the front winner's name is drawn";
    const bool won = std::find(end.playerIds.begin(), end.playerIds.end(), Local()->id) != end.playerIds.end();
    if (won) {
        EXPECT_EQ(front->GetText(), Local()->name) << "a winner stands in front";
    }
}

TEST(PersonHideAndSeek, AHiderSeesItsTasksAndTheGaugeIsCaughtAndWatchesAsAGhostToTheResult) {
    HideAndSeekRound r;
    std::string error;
    ASSERT_TRUE(r.Start(1, "person_hide_and_seek_crew_", error)) << error;
    Person& person = *r.person;
    ASSERT_TRUE(r.StartRound(error)) << error;
    ASSERT_FALSE(Local()->IsTurncloak()) << "the seed makes the person a hider";
    GamePlayer* monster = r.Monster();
    ASSERT_NE(monster, nullptr);

    // The monster waits apart from the hiders: at the spawn room's point farthest from them.
    ASSERT_TRUE(person.RunUntil(
        [&] {
            const auto players = r.host.Players();
            const net::Vector3 a = players.at(Local()->id).position, b = players.at(monster->id).position;
            return Vector2::Distance({a.x, a.z}, {b.x, b.z}) > 6.0f &&
                   Vector2::Distance(Ground(Local()->Position()), Ground(monster->Position())) > 6.0f;
        },
        10s))
        << "not beside the person";

    // The tasks are revealed: a line each and the count of the crew's remaining tasks.
    ASSERT_TRUE(person.RunUntil([&] { return Local()->tasks.size() == 2u; }, 10s)) << "the hider's tasks";
    auto* list = person.Engine().FindObjectOfType<HUDTasks>(true);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(person.RunUntil(
        [&] {
            int shown = 0;
            for (auto& [task, entry] : list->playerTaskEntries) shown += entry && entry->IsVisible();
            return shown == 2;
        },
        10s))
        << "both task lines show";
    auto* bar = person.Engine().FindObjectOfType<HUDTaskCompletion>(true);
    ASSERT_TRUE(bar && bar->taskEntry);
    const int total = int(GameRunner::Current()->networkObject.totalTasks());
    EXPECT_EQ(total, 2 * (kPlayers - 1)) << "two tasks for each hider";
    ASSERT_TRUE(person.RunUntil([&] { return bar->taskEntry->GetText().rfind("Remaining tasks: ", 0) == 0; }, 10s))
        << bar->taskEntry->GetText();
    EXPECT_NE(bar->taskEntry->GetText(), "Remaining tasks: 0");
    // The round gauge shows.
    auto* gauge = person.Engine().FindObjectOfType<UiHUDGameTimer>(true);
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(person.RunUntil([&] { return gauge->IsVisible(); }, 10s)) << "the round gauge";
    ASSERT_TRUE(person.RunUntil([&] { return !Shown<MatchHideAndSeekStartWidget>(person); }, 20s)) << "the intro ends";
    person.Shoot("1_round");

    // Unleashed after its wait; the person stays in the spawn room and is caught.
    ASSERT_TRUE(person.RunUntil([&] { return r.Unleashed(); }, 15s)) << "the monster is unleashed";
    ASSERT_TRUE(person.RunUntil([&] { return Local()->isDead; }, 150s)) << "the monster catches the person";
    // The catch scene: the monster on its stage.
    ASSERT_TRUE(person.RunUntil([&] { return Shown<PlayerMurderedMonsterCinematicWdiget>(person) != nullptr; }, 10s))
        << "the catch scene plays";
    person.RunFor(600ms);
    const render::Texture& caught =
        testsupport::Frame(person.Engine(), testsupport::BuildScreenshotPath("person_hide_and_seek_crew_2_caught.png"));
    // The monster's green body, not a plain block.
    int green = 0, pixels = 0;
    for (int y = 0; y < caught.Height(); y += 2)
        for (int x = 0; x < caught.Width(); x += 2, ++pixels) {
            const render::Pixel p = caught.AtScreen(x, y);
            green += p.g > p.r + 40 && p.g > p.b + 40;
        }
    EXPECT_GT(green, pixels / 200) << "the monster shows in the catch scene";

    // As a ghost, to the round's end by its rule and the result screen.
    ASSERT_TRUE(person.RunUntil([&] { return ResultShown(person); }, 400s)) << "the round ends";
    ASSERT_EQ(r.ended.size(), 1u);
    EXPECT_EQ(r.host.State(), standin::MatchReferee::State::Lobby);
    person.RunFor(1500ms);
    ExpectResultDrawn(person, r.ended[0], monster->name,
                      r.ended[0].didTurncloaksWin ? "person_hide_and_seek_crew_3_result_monster_won.png"
                                                  : "person_hide_and_seek_crew_3_result_hiders_won.png");
    ASSERT_TRUE(itest::PlayAgain(person, error)) << error;
    person.RunFor(800ms);
    person.Shoot("4_back_in_lobby");
}

TEST(PersonHideAndSeek, TheMonsterWaitsFrozenIsUnleashedAndCatchesHidersByKeys) {
    HideAndSeekRound r;
    std::string error;
    ASSERT_TRUE(r.Start(4, "person_hide_and_seek_monster_", error)) << error;
    Person& person = *r.person;
    ASSERT_TRUE(r.StartRound(error)) << error;
    ASSERT_TRUE(Local()->IsTurncloak()) << "the seed makes the person the monster";
    const uint8_t id = Local()->id;
    EXPECT_TRUE(Local()->tasks.empty()) << "the monster has no tasks";

    // Frozen for its wait: past the intro, the movement keys move it on neither side.
    ASSERT_TRUE(person.RunUntil([&] { return !Shown<MatchHideAndSeekStartWidget>(person); }, 20s)) << "the intro ends";
    const uint64_t unleashAt = GameRunner::Current()->RoundStartedAt() + standin::MatchReferee::kHideAndSeekGrace;
    ASSERT_FALSE(r.Unleashed());
    ASSERT_LT(MatchNetworkTime::Now() + 1800, unleashAt) << "time left in the wait to try the keys";
    const net::Vector3 start = r.host.Players().at(id).position;
    const Vector2 shown = Ground(Local()->Position());
    person.Key("D", true);
    person.RunFor(1200ms);
    person.Key("D", false);
    person.RunFor(300ms);
    ASSERT_FALSE(r.Unleashed()) << "still within the wait";
    const net::Vector3 after = r.host.Players().at(id).position;
    EXPECT_LT(Vector2::Distance({start.x, start.z}, {after.x, after.z}), 0.05f) << "the referee holds it";
    EXPECT_LT(Vector2::Distance(shown, Ground(Local()->Position())), 0.05f) << "the client holds it";
    person.Shoot("1_frozen");

    // Unleashed: after its pause, hunting by the movement keys and catching by the kill key.
    ASSERT_TRUE(person.RunUntil([&] { return r.Unleashed(); }, 15s)) << "the monster is unleashed";
    person.RunFor(2700ms);
    auto nearestHider = [&]() -> GamePlayer* {
        GamePlayer* best = nullptr;
        float distance = 1e9f;
        for (auto& [pid, ref] : GameRunner::Current()->Players()) {
            GamePlayer* p = ref.Get();
            if (!p || pid == id || p->isDead) continue;
            const float d = engine::Vector3::Distance(p->Position(), Local()->Position());
            if (d < distance) distance = d, best = p;
        }
        return best;
    };
    int caught = 0;
    bool shotCatch = false;
    const auto end = itest::PersonClock::now() + 400s;
    while (!ResultShown(person) && itest::PersonClock::now() < end) {
        GamePlayer* prey = nearestHider();
        if (!prey) {
            person.RunFor(200ms);
            continue;
        }
        const uint8_t preyId = prey->id;
        if (!person.WalkTo(
                *r.plan->grid, [&] { return Ground(prey->Position()); }, 1.2f, 20s))
            continue;
        person.TapKey("Q");
        if (person.RunUntil([&] { return r.host.Players().count(preyId) && r.host.Players().at(preyId).dead; }, 2s)) {
            ++caught;
            if (!shotCatch) {
                person.RunFor(300ms);
                person.Shoot("2_caught_a_hider");
                shotCatch = true;
            }
        }
    }
    ASSERT_TRUE(ResultShown(person)) << "the round ends";
    EXPECT_GT(caught, 0) << "the kill key beside a hider catches it";
    ASSERT_EQ(r.ended.size(), 1u);
    person.RunFor(1500ms);
    ExpectResultDrawn(person, r.ended[0], Local()->name,
                      r.ended[0].didTurncloaksWin ? "person_hide_and_seek_monster_3_result_monster_won.png"
                                                  : "person_hide_and_seek_monster_3_result_hiders_won.png");
    ASSERT_TRUE(itest::PlayAgain(person, error)) << error;
    person.RunFor(800ms);
    person.Shoot("4_back_in_lobby");
}

}  // namespace
