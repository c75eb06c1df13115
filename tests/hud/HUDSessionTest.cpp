// A scripted match against the stand-in match server drives the game scene's HUD: the lobby
// with its join and leave notices, the buttons in play, a task completed, a sabotage chosen on
// the minimap, chat and a meeting's discussion, voting and result.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDConsoleMessages.h"
#include "hud/HUDKillButton.h"
#include "hud/HUDMeetingTimer.h"
#include "hud/HUDMinimap.h"
#include "hud/HUDSabotageButton.h"
#include "hud/HUDStateInGameWidget.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "hud/HUDTaskCompletion.h"
#include "hud/HUDTaskEntry.h"
#include "hud/HUDTasks.h"
#include "match/GameClient.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameSessionAuthenticator.h"
#include "match/MatchGateway.h"
#include "match/MatchSchemas.h"
#include "online/LiveServiceEvents.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/web/IoRuntime.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/GameSceneClient.h"
#include "tools/standin/match/StandinMatchServer.h"
#include "app/ClientSceneTemplates.h"
#include "ui/PopupMessage.h"
#include "world/LocalMapSabotage.h"

namespace {

using namespace std::chrono_literals;

// Every toast text shown so far.
std::vector<std::string> Toasts(engine::Engine& e) {
    std::vector<std::string> out;
    for (auto* t : e.FindObjectsOfType<PopupMessage>(true))
        if (auto* label = t->messageLabel.Get()) out.push_back(label->GetText());
    return out;
}
// Compares whole texts, so the caller has to pass the finished, translated sentence. A part of it
// does not match.
bool HasToast(engine::Engine& e, const std::string& text) {
    for (const auto& t : Toasts(e))
        if (t == text) return true;
    return false;
}

// Runs a client engine and a match server side by side in one process. The test scripts the
// server's calls with Send and then uses Pump to step the client until their effect shows, because
// the calls travel over a connection and arrive some frames later.
class HudSession : public ::testing::Test {
protected:
    // The requests for scenes are gathered in sceneRequests, and the test loads the scene itself
    // once one is there. A server that fails to start is a fatal failure here, so the test body is
    // not run.
    void SetUp() override {
        testsupport::InstallQuietGameClient(e, sceneRequests);
        std::string error;
        ASSERT_TRUE(server.Start({}, error)) << error;
    }
    // The clients go before the server they are connected to. Both checks are needed because a
    // test that stops early may never have made the second client.
    void TearDown() override {
        if (second) second->Disconnect();
        if (auto* gc = GameClient::Instance()) gc->DisposeClient();
        server.Stop();
    }

    // Steps the engine until the condition holds or the time is up. Each round advances the game
    // by 0.02 s but sleeps just 2 ms, so game time can run well ahead of the wall clock, and the
    // timeout is measured in real time. The last call to pred lets a condition that comes true
    // right at the deadline still count.
    template <typename P>
    bool Pump(P pred, std::chrono::milliseconds timeout = 20000ms) {
        auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            // The frame runs before the check, so a change made just before Pump gets at least one
            // frame to take effect.
            e.Step(0.02f);
            if (pred()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return pred();
    }
    // A failed ASSERT leaves this helper and not the calling test, which carries on. The failure
    // is still recorded, and the next Pump will probably wait in vain.
    void Send(uint32_t object, const char* call, net::Values args) { ASSERT_TRUE(server.Send(object, call, args)); }
    template <class T>
    T* Find() {
        return e.FindObjectOfType<T>(true);
    }
    // Sends a full set of match settings in which just the mode varies. The values are positional
    // and their types are spelled out, so a new one has to go in at the right place and with the
    // right type.
    void Config(uint8_t mode) {
        Send(server.RunnerId(), "OnConfigUpdated",
             {mode,        int32_t{2}, int32_t{1},  int32_t{2}, int32_t{4},  true,        int32_t{30}, int32_t{3},
              int32_t{30}, int32_t{1}, int32_t{30}, int32_t{1}, int32_t{30}, int32_t{15}, int32_t{45}, 1.0f,
              0.75f,       1.0f,       uint8_t{2},  true,       false,       false,       false});
    }
    // The name goes in twice, for Bob as "Bob#0001" and as "Bob". The toasts and chat lines
    // checked later use the plain form. Everything else is the same for each player.
    static net::Values PlayerConfig(const char* name) {
        return {true,
                std::string(name) + "#0001",
                std::string(name),
                uint8_t{0},
                uint8_t{0},
                uint8_t{53},
                int32_t{461},
                int32_t{1000},
                int32_t{2000},
                int32_t{4000},
                int32_t{5000},
                int32_t{6000},
                int32_t{7000},
                int32_t{8000},
                int32_t{9000},
                int32_t{9500},
                int32_t{10000},
                int32_t{1}};
    }
    // Start and end times in the scripted calls are built on the server's own clock, in
    // milliseconds, so Now() + 12000 lies twelve seconds ahead.
    uint64_t Now() const { return server.NetworkTime(); }

    // Members are destroyed in reverse order: the second client goes first, then the dispatcher
    // and the I/O runtime it was built on, and the engine last. Keep that order when adding one.
    engine::Engine e;
    standin::StandinMatchServer server;
    std::vector<std::string> sceneRequests;
    web::IoRuntime io;
    net::MainThreadDispatcher dispatcher;
    std::shared_ptr<net::NetworkClient> second;
};

TEST_F(HudSession, AScriptedMatchDrivesTheHud) {
    // The smallest game data the script needs, tied together by ids: map 2 is the one the server
    // announces, task 7 belongs to it, and the task's single step points at action 70.
    GameDataDocument doc;
    auto map = std::make_shared<DataMap>();
    map->id = 2;
    map->sku = "map-spaceship";
    doc.maps.push_back(map);
    auto action = std::make_shared<DataTaskAction>();
    action->id = 70;
    action->internalName = "FixWiring";
    doc.taskActions.push_back(action);
    auto task = std::make_shared<DataTask>();
    task->id = 7;
    task->mapId = 2;
    task->description = "Fix wiring: reconnect the wires";
    DataTaskActionContext step;
    step.id = 1;
    step.actionId = 70;
    step.attachTo = "Wiring";
    // The step is copied into the list, so it has to be complete by now. Later changes to the
    // local variable would not reach the task.
    task->actions = {step};
    doc.tasks.push_back(task);
    // Handed over before the client joins, so that the ids in the server's calls can be looked up
    // when they arrive.
    DataService::Instance()->TakeIn(doc);

    GameClient::Instance();
    InputService::Instance();  // up from start-up, as in the client: it takes the scene's context
    LivePartyServerJoinEvent join;
    join.serverData.version = "1.2.3";
    join.serverData.ipv4 = "127.0.0.1";
    join.serverData.port = server.Port();
    join.serverData.sessionId = "hud-session";
    EventManager::Instance()->Trigger(join);
    // The scene is loaded once the client holds at least three pending network objects and has
    // asked for a scene, so the load finds objects that are already waiting for it.
    ASSERT_TRUE(Pump([&] {
        auto* m = net::NetworkManager::Instance();
        return m && m->PendingCount() >= 3 && !sceneRequests.empty();
    }));
    e.LoadScene(ClientSceneTemplates::kGameScene);
    e.Step(0.02f);
    SceneLoadedEvent loaded;
    loaded.name = ClientSceneTemplates::kGameScene;
    EventManager::Instance()->Trigger(loaded);
    ASSERT_NE(GameRunner::Current(), nullptr);
    const uint32_t runnerId = server.RunnerId();
    // There is one connection so far, so the first is Ann's. The dereference needs her player
    // object to exist, which the wait above has made likely by requiring the pending objects.
    const uint32_t playerId = *server.PlayerOf(server.Connections().at(0));

    // Lobby: the leader sees the start control and "n/12".
    Config(1);
    Send(server.MapId(), "OnMapId", {int32_t{2}});
    Send(playerId, "OnPlayerId", {uint8_t{1}, true});
    Send(playerId, "OnPlayerConfig", PlayerConfig("Ann"));
    // The first two numbers form a chain through the test: 0, 1 here, then 1, 2 for play, 2, 3 for
    // the meeting and 3, 3 while the meeting goes on. Each call starts where the one before it
    // ended.
    Send(runnerId, "OnStateUpdated", {uint8_t{0}, uint8_t{1}, uint64_t{0}, uint64_t{0}, uint8_t{0}});
    Send(playerId, "OnPlayerState", {true, false, false, uint8_t{2}});
    auto* lobby = Find<HUDStateLobbyWidget>();
    ASSERT_TRUE(Pump([&] { return lobby->IsVisible() && lobby->countLabel->GetText() == "1/12"; }));
    ASSERT_TRUE(Pump([&] { return lobby->startControl->IsVisible(); }));
    lobby->startButton->Press();
    // The call is awaited and nothing more. The script sends the start of the round further down,
    // so the second player still arrives in the lobby.
    ASSERT_TRUE(server.WaitForCall("StartRound", 10000ms));

    // A second player joins more than a second later: announced once configured; leaving the lobby too.
    for (int i = 0; i < 60; ++i) e.Step(0.02f);
    io.Start();
    // A bare connection without a scene or a HUD. Bob is needed on the server alone, and what he
    // causes is watched on Ann's screen.
    second = std::make_shared<net::NetworkClient>(io, dispatcher, MatchSchemas::Registry(),
                                                  std::make_shared<GameSessionAuthenticator>("bob-token"));
    ASSERT_TRUE(second->ConnectTcp("127.0.0.1", server.Port()));
    ASSERT_TRUE(server.WaitForConnections(2, 10000ms));
    uint32_t bobObject = 0;
    // Bob's object is found by exclusion: the player of any connection that is not Ann's. A
    // connection may have no player yet, so the search is repeated until one turns up.
    ASSERT_TRUE(Pump([&] {
        for (uint32_t c : server.Connections())
            if (auto p = server.PlayerOf(c); p && *p != playerId) bobObject = *p;
        return bobObject != 0;
    }));
    Send(bobObject, "OnPlayerId", {uint8_t{2}, false});  // owned by the other connection
    Send(bobObject, "OnPlayerConfig", PlayerConfig("Bob"));
    // The expected sentence goes through the translation lookup with the name filled in, so the
    // test does not depend on the wording.
    const std::string joined = TranslateOrKey("player_connected_message", std::string("Bob"));
    ASSERT_TRUE(Pump([&] { return HasToast(e, joined); }))
        << "join notice " << Find<HUDConsoleMessages>()->joinedAt << " players "
        << GameRunner::Current()->Players().size() << " toasts " << Toasts(e).size();
    // An EXPECT, because nothing later relies on the label. The notice above is an ASSERT, since
    // the leave notice makes sense only after a join.
    EXPECT_TRUE(Pump([&] { return lobby->countLabel->GetText() == "2/12"; }));
    second->Disconnect();
    const std::string left = TranslateOrKey("player_disconnected_message", std::string("Bob"));
    ASSERT_TRUE(Pump([&] { return HasToast(e, left); })) << "leave notice";

    // In play as a Turncloak: the buttons and the murder cooldown count.
    Send(runnerId, "OnRoundStarting", {uint64_t{Now() + 1000}});
    Send(runnerId, "OnRoundStarted", {uint64_t{Now()}});
    Send(runnerId, "OnStateUpdated", {uint8_t{1}, uint8_t{2}, uint64_t{Now()}, uint64_t{0}, uint8_t{0}});
    Send(playerId, "OnPlayerState", {true, false, false, uint8_t{4}});
    Send(playerId, "OnCooldownsUpdated", {uint64_t{0}, uint64_t{Now() + 12000}, uint64_t{0}, uint64_t{0}, int32_t{1}});
    auto* inGame = Find<HUDStateInGameWidget>();
    auto* kill = Find<HUDKillButton>();
    ASSERT_TRUE(Pump([&] { return inGame->IsVisible() && kill->IsVisible(); }));
    EXPECT_FALSE(lobby->IsVisible());
    EXPECT_TRUE(Find<HUDSabotageButton>()->IsVisible());
    ASSERT_TRUE(Pump([&] { return kill->cooldownLabel->GetGameObject().ActiveSelf(); }));
    // The cooldown ends 12 s after it was sent and the label counts whole seconds. Time passes
    // while the frames are pumped, so anything from 10 to 12 is accepted.
    const int count = std::stoi(kill->cooldownLabel->GetText());
    EXPECT_GE(count, 10);
    EXPECT_LE(count, 12);
    // While the cooldown runs the button is shown but cannot be pressed.
    EXPECT_FALSE(kill->button->interactable);

    // A task listed, then completed: its line and the crew's bar.
    Send(playerId, "OnTaskUpdated", {int32_t{7}, false});
    auto* list = Find<HUDTasks>();
    ASSERT_TRUE(Pump([&] { return list->playerTaskEntries.size() == 1; }));
    HUDTaskEntry* line = list->playerTaskEntries[0].second.Get();
    ASSERT_NE(line, nullptr);
    const std::string full = TranslateOrKey(task->description);
    // The short form is the part before the colon: "Fix wiring: reconnect the wires" becomes "Fix
    // wiring". Without a colon find returns npos and substr keeps the whole text.
    const std::string shortForm = full.substr(0, full.find(':'));
    ASSERT_TRUE(Pump([&] { return line->taskDescription->GetText() == shortForm; }))
        << "collapsed to the short form: " << line->taskDescription->GetText() << " / " << full;
    // Field 0 is the total number of tasks and field 1 the number completed. The total of 8 is
    // awaited first, so that the bar knows its scale before the count changes.
    ASSERT_TRUE(server.SetFields(runnerId, {{0, net::Value(int32_t{8})}, {1, net::Value(int32_t{0})}}));
    auto* bar = inGame->taskBarProgress.Get();
    ASSERT_TRUE(Pump([&] { return bar->lastTotalTasks == 8.0f; }));
    Send(playerId, "OnTaskUpdated", {int32_t{7}, true});
    ASSERT_TRUE(server.SetFields(runnerId, {{1, net::Value(int32_t{1})}}));
    // The bar's value is the count itself: one completed task gives 1.0 and not 1/8.
    ASSERT_TRUE(Pump([&] { return bar->currentValue == 1.0f; })) << "the bar fills to the completed count";

    // A sabotage chosen on the minimap sends its call.
    GameMap* gameMap = GameRunner::Current()->LocalMap();
    ASSERT_NE(gameMap, nullptr);
    if (gameMap->Sabotages().empty()) {  // a map layout without sabotage points gets one
        auto* point = e.CreateObject("Lights")->AddComponent<LocalMapSabotage>();
        point->id = 1;
        point->sabotageType = GameSabotageType::Lights;
        gameMap->sabotages[1] = point;
        GameMapUpdatedEvent rebuilt;
        rebuilt.map = gameMap;
        RaiseEvent(rebuilt);
    }
    auto* minimap = Find<HUDMinimap>();
    // Goes through the input service as the key would, and does not call the minimap directly.
    InputService::Instance()->TriggerMapKey();
    ASSERT_TRUE(Pump([&] { return minimap->IsVisible(); })) << "the map key opens the minimap";
    // Also guards the access to element 0 below: the map has at least one sabotage by now, so
    // equal sizes mean there is a button.
    ASSERT_EQ(minimap->sabotages.size(), gameMap->Sabotages().size()) << "one button per sabotage";
    HUDMinimapSabotage& chosen = minimap->sabotages[0];
    ASSERT_TRUE(Pump([&] { return chosen.mainButton->interactable; }));
    chosen.mainButton->Press();
    standin::StandinMatchServer::Received sabotage;
    ASSERT_TRUE(server.WaitForCall("TriggerSabotage", 10000ms, &sabotage));
    // The call carries the sabotage's id and nothing else. It is compared with the chosen entry,
    // so the check holds whichever sabotage comes first on the map.
    EXPECT_EQ(sabotage.args, (net::Values{uint8_t{chosen.sabotage->id}}));
    std::string error;
    EXPECT_TRUE(render::RenderSystem::Screenshot(hudtest::ScreenshotPath("session_minimap_sabotage.png"), &error))
        << error;

    // A reported meeting: discussion, then voting, chat lines and bubbles, votes and the result.
    Send(runnerId, "OnStateUpdated", {uint8_t{2}, uint8_t{3}, uint64_t{Now()}, uint64_t{Now() + 50000}, uint8_t{1}});
    auto* meeting = Find<HUDStateMeetingWidget>();
    auto* timer = Find<HUDMeetingTimer>();
    // The phase follows the time left: with 50 s to go the timer reports discussion, and the later
    // update, which leaves 40 s, turns it to voting.
    ASSERT_TRUE(Pump([&] { return meeting->IsVisible() && timer->IsDiscussionTime(); }));
    EXPECT_FALSE(inGame->IsVisible());
    EXPECT_FALSE(minimap->IsVisible()) << "a meeting closes the minimap";
    auto* chat = Find<HUDChatInput>();
    EXPECT_TRUE(chat->SubmitText("it was blue"));
    standin::StandinMatchServer::Received said;
    ASSERT_TRUE(server.WaitForCall("SendChatMessage", 10000ms, &said));
    EXPECT_EQ(said.args, (net::Values{std::string("it was blue")}));
    EXPECT_TRUE(chat->GetMessagesFeed().empty()) << "sending adds nothing until the server relays it";
    Send(playerId, "OnChatMessage", {std::string("it was blue")});
    ASSERT_TRUE(Pump([&] { return !chat->GetMessagesFeed().empty(); }));
    // The text is searched for and not compared whole, because a feed line may hold more than the
    // message, such as the speaker's name.
    EXPECT_NE(chat->GetMessagesFeed().back().find("it was blue"), std::string::npos);
    // The bubbles are keyed by the player id from OnPlayerId, which is 1, and not by the network
    // object in playerId.
    EXPECT_EQ(chat->bubbles.count(1), 1u) << "a bubble over the speaker";

    // The server shortens the meeting into its voting phase.
    Send(runnerId, "OnStateUpdated", {uint8_t{3}, uint8_t{3}, uint64_t{Now()}, uint64_t{Now() + 40000}, uint8_t{1}});
    ASSERT_TRUE(Pump([&] { return !timer->IsDiscussionTime(); })) << "voting";
    meeting->OnTriggerSkipVote();
    standin::StandinMatchServer::Received vote;
    ASSERT_TRUE(server.WaitForCall("CastVote", 10000ms, &vote));
    // Skipping is sent as a vote for 0, which is no player's id here: Ann has 1 and Bob had 2.
    EXPECT_EQ(vote.args, (net::Values{uint8_t{0}}));
    EXPECT_TRUE(Pump([&] { return HasToast(e, TranslateOrKey("vote_skipped_message")); }));
    Send(runnerId, "OnVoteCasted", {uint8_t{1}, uint8_t{0}});
    // Ann's own chat line may contain her name as well, so a line counts as the vote when it names
    // her without the text she wrote.
    ASSERT_TRUE(Pump([&] {
        for (const auto& l : chat->GetMessagesFeed())
            if (l.find("Ann") != std::string::npos && l.find("it was blue") == std::string::npos) return true;
        return false;
    })) << "a vote line";
    Send(runnerId, "OnVoteResult", {uint8_t{0}, false, false, false});
    ASSERT_TRUE(Pump([&] { return meeting->IsRevealing(); }));
    EXPECT_TRUE(timer->MeetingEnds());
    EXPECT_TRUE(Pump([&] { return meeting->skipResultsContiner->GetGameObject().ActiveSelf(); })) << "the skip area";
    EXPECT_TRUE(render::RenderSystem::Screenshot(hudtest::ScreenshotPath("session_meeting_result.png"), &error))
        << error;
    // Waited for last, so that the whole reveal is played before the fixture takes the client
    // down.
    ASSERT_TRUE(Pump([&] { return meeting->hasShownResults; })) << "the reveal ends";
}

}  // namespace
