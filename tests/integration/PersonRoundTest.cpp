// A core round of six: one client played only through its window's events (keys, pointer)
// and five stand-in players driven by the referee. The person holds a key and walks, on the
// client and on the referee alike, leads the lobby and starts the round by the START button, and
// walks the corridors by the movement keys to each console its task arms, opens it with the use
// key and plays its mini-game with the pointer; the stand-ins play the round to a win and the
// result screen shows. Screenshots of each stage go to the build's
// screenshots/.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/TransformExtensions.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/UIDialogueAutoWriter.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tasks/LocalTaskWidget.h"
#include "tests/integration/PersonAtTheWindow.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"
#include "tools/standin/match/StandinPathfinder.h"
#include "ui/PopupEvents.h"
#include "world/CurrentMap.h"
#include "world/LocalMapTaskTrigger.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;

// Upload data: one step at each of two consoles, each a press of the transfer button.
constexpr int32_t kUploadData = 103;
// A player walks 6.5 units a second at the default speed.
constexpr float kSpeed = 6.5f;
constexpr int kPlayers = 6;

std::string GameData() { return std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json"; }

using itest::Ground;
using itest::LocalPlayer;
using itest::Person;
using itest::ScreenCentre;

GamePlayer* Local() { return LocalPlayer(); }

TEST(PersonRound, APersonStartsACoreRoundOfSixAndDoesATaskByKeysAndPointer) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    standin::MatchRefereeHost host;
    standin::MatchRefereeHost::Options options;
    options.standins = kPlayers - 1;
    options.gameData = GameData();
    options.onlyTasks = {kUploadData};
    // The seed makes the person crew.
    options.seed = 1;
    options.rules.requiredPlayers = kPlayers;
    options.rules.taskCount = 1;
    // The stand-in Turncloak waits a while before its first murder and nobody calls a meeting:
    // the person's walk and tasks run without a meeting cutting in.
    options.rules.murderCooldown = 90;
    options.rules.meetingLimit = 0;
    options.rules.discussionDuration = 0;
    options.rules.voteDuration = 20;
    std::string error;
    ASSERT_TRUE(host.Start(options, error)) << error;
    testsupport::NodeStandin gateway(
        "server.js", {"--match-port", std::to_string(host.Server().Port()), "--match-version", "1.0.0"});
    ASSERT_TRUE(gateway.Started());
    Person person(backend.Domain(), gateway.HttpBase() + "/gateway/", "person_round_");
    ASSERT_TRUE(person.Kit().Ready());
    ASSERT_TRUE(person.Client().ReachScene(App::kMainMenuScene, 60s)) << "stuck at " << person.Client().SettledScene();

    // Set-up: into a lobby of its own, which the person leads; the stand-ins join it.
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
    ASSERT_TRUE(person.RunUntil(
        [&] {
            return engine::Vector3::Distance(Local()->Position(), host.Players().at(id).position) < 0.01f &&
                   host.Players().at(id).position.x != 0;
        },
        30s));
    person.RunFor(500ms);
    person.Shoot("1_lobby");

    // "D" held for about two seconds: on both sides the avatar ends where speed and the time the
    // client saw the key held put it, and stays. The client's game time between the frames that
    // take the key's press and its release is that time (a slow frame may stretch the 2 s); the
    // fixed steps of those two frames may run before or after the key is read, so each adds its
    // own length to the margin.
    const engine::Vector3 from = Local()->Position();
    const auto gameTime = [&] { return person.Engine().GetTime().GameTimeDouble(); };
    person.Key("D", true);
    const double pressed = gameTime();
    person.Frame();
    const double pressFrame = gameTime() - pressed;
    person.RunFor(2000ms);
    person.Key("D", false);
    const double released = gameTime();
    person.Frame();
    const double releaseFrame = gameTime() - released;
    person.RunFor(1000ms);
    const float held = float(released - pressed);
    const float expected = from.x + kSpeed * held;
    const float margin = 0.75f + kSpeed * float(pressFrame + releaseFrame);
    const engine::Vector3 walked = Local()->Position();
    EXPECT_NEAR(walked.x, expected, margin) << "the client";
    EXPECT_NEAR(host.Players().at(id).position.x, expected, margin) << "the referee";
    EXPECT_NEAR(host.Players().at(id).position.z, from.z, 0.05f);
    person.RunFor(1000ms);
    EXPECT_LT(engine::Vector3::Distance(Local()->Position(), walked), 0.05f) << "no snap back";
    person.Shoot("2_walked");

    // The leader's START button, clicked.
    auto* lobby = person.Engine().FindObjectOfType<HUDStateLobbyWidget>(true);
    ASSERT_TRUE(lobby && lobby->startButton);
    ASSERT_TRUE(Local()->isLeader) << "the first in the lobby leads it";
    person.Click(ScreenCentre(lobby->startButton->GetGameObject()));
    ASSERT_TRUE(person.RunUntil(
        [&] {
            return GameRunner::Current()->CurrentState() == GameState::InGame &&
                   Local()->role != GamePlayerRole::None && !Local()->tasks.empty();
        },
        30s))
        << "the round starts with the person's task";
    ASSERT_FALSE(Local()->IsTurncloak()) << "the seed makes the person crew";
    person.RunFor(1000ms);
    person.Shoot("3_round");

    // The map the stand-ins walk by: its walkable ground and the upload task's consoles.
    auto plans = standin::LoadMapPlans(options.gameData, std::string(CLIENT_RESOURCE_DIR) + "/Maps", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(plans.count(1));
    const standin::StandinMapPlan& plan = *plans.at(1);
    ASSERT_TRUE(plan.taskSteps.count(kUploadData));
    ASSERT_EQ(plan.taskSteps.at(kUploadData).size(), 2u);

    // The use key far from any console opens nothing.
    person.TapKey("E");
    person.RunFor(300ms);
    EXPECT_EQ(person.OpenTask(), nullptr) << "out of range the use key does nothing";

    // The console the client arms for the task's current step.
    auto armed = [&]() -> std::optional<Vector2> {
        GameMap* map = CurrentMap::Map();
        if (!map) return std::nullopt;
        for (auto& [name, trigger] : map->TaskTriggers())
            if (trigger && trigger->IsInteractable() && plan.consoles.count(name)) return plan.consoles.at(name);
        return std::nullopt;
    };
    // Each step: through the corridors by the movement keys to the console the task arms, the use
    // key there, and the mini-game's button pressed with the pointer.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::optional<Vector2> console;
        ASSERT_TRUE(person.RunUntil([&] { return (console = armed()).has_value(); }, 10s)) << "a console is armed";
        ASSERT_TRUE(person.WalkTo(*plan.grid, *console, 1.0f, 60s)) << "walked through the corridors to the console";
        const Vector2 at = Ground(Local()->Position());
        const net::Vector3 authority = host.Players().at(id).position;
        EXPECT_LT(Vector2::Distance({authority.x, authority.z}, at), 0.5f)
            << "the referee agrees where the person stands";
        person.Shoot("4_console_" + std::to_string(step));
        person.TapKey("E");
        ASSERT_TRUE(person.RunUntil([&] { return person.OpenTask() != nullptr; }, 10s))
            << "the use key opens the mini-game";
        person.RunFor(500ms);
        person.Shoot("5_minigame_" + std::to_string(step));
        engine::Transform* button =
            TransformExtensions::FindRecursive(&person.OpenTask()->GetGameObject().GetTransform(), "TransferButton");
        ASSERT_NE(button, nullptr);
        person.Click(ScreenCentre(button->GetGameObject()));
        ASSERT_TRUE(person.RunUntil([&] { return person.OpenTask() == nullptr; }, 30s))
            << "the mini-game plays to its end";
    }
    ASSERT_TRUE(person.RunUntil(
        [&] {
            int done = 0;
            for (auto& [tid, task] : Local()->tasks) done += task && task->IsCompleted();
            return done == int(Local()->tasks.size());
        },
        10s))
        << "the person's task is done";
    person.Shoot("6_task_done");

    // The stand-ins play on: the round ends by a win and the result screen shows.
    auto resultShown = [&] {
        for (auto* w : person.Engine().FindObjectsOfType<MatchVanillaResultWidget>())
            if (w->IsVisible()) return true;
        return false;
    };
    ASSERT_TRUE(person.RunUntil(resultShown, 300s)) << "the round ends by a win with the stand-ins playing";
    EXPECT_NE(host.State(), standin::MatchReferee::State::InGame);
    // The win lines are typed out letter by letter: the shot waits for them.
    auto typed = [&] {
        for (auto* w : person.Engine().FindObjectsOfType<MatchVanillaResultWidget>())
            if (w->IsVisible() && w->winInfoTitle.Get() && w->winInfoSubTitle.Get())
                return w->winInfoTitle.Get()->message.empty() && w->winInfoSubTitle.Get()->message.empty();
        return false;
    };
    EXPECT_TRUE(person.RunUntil(typed, 30s)) << "the win lines are typed out";
    person.Shoot("7_result");
    const auto faults = testsupport::CheckLayout(person.Engine());
    EXPECT_TRUE(faults.empty()) << "the result screen" << testsupport::Describe(faults);
}

}  // namespace
