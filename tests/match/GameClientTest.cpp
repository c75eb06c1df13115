// The match client against the stand-in match server on loopback.
#include <gtest/gtest.h>
#include <SDL.h>

#include "characters/CharacterBody.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "match/ConnectionStatusEvent.h"
#include "match/GameClient.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunnerEvents.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "match/GameRunner.h"
#include "match/MatchConsoleCommands.h"
#include "match/MatchGateway.h"
#include "online/ApiService.h"
#include "online/LiveServiceEvents.h"
#include "online/UserService.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/NetworkManager.h"
#include "tests/support/TempDir.h"
#include "tools/standin/match/StandinMatchServer.h"

namespace {

// Game data with map 2 ("map-spaceship", a packaged stand-in scene) and, when given, one task.
void UseSpaceshipMap(int32_t taskId = 0) {
    // Task id 0 means no task: UseSpaceshipMap() takes in the map alone, while UseSpaceshipMap(7)
    // adds task 7. The task's mapId has to equal the map's id, 2, to tie the two together, and 2
    // is also the id the tests send in OnMapId.
    GameDataDocument doc;
    auto map = std::make_shared<DataMap>();
    map->id = 2;
    map->sku = "map-spaceship";
    doc.maps.push_back(map);
    if (taskId != 0) {
        auto task = std::make_shared<DataTask>();
        task->id = taskId;
        task->mapId = 2;
        doc.tasks.push_back(task);
    }
    DataService::Instance()->TakeIn(doc);
}

using namespace std::chrono_literals;

// Turns each gateway call into one line of text, such as "setPartyMode private", so a test can
// compare a whole command sequence, arguments and order included, with a single vector.
struct RecordingGateway : MatchGateway {
    // Starts out connected, so tests that don't care about the gateway need no extra step. The
    // join routine test sets it to false to show that commands wait for it.
    bool connected = true;
    std::vector<std::string> commands;
    bool IsConnected() const override { return connected; }
    void SetRegion(const std::string& r) override { commands.push_back("setRegion " + r); }
    void CreateParty() override { commands.push_back("createParty"); }
    void SetPartyMode(const std::string& m) override { commands.push_back("setPartyMode " + m); }
    void StartMatchmaking() override { commands.push_back("startMatchmaking"); }
    void JoinParty(const std::string& k) override { commands.push_back("joinParty " + k); }
    void JoinServer(const std::string& c) override { commands.push_back("joinServer " + c); }
};

// Pairs each connection result with the game time at which it arrived, which lets a test measure a
// delay in engine time rather than wall time.
struct StatusLog {
    std::vector<std::pair<bool, double>> events;  // success, game time
    void On(const ConnectionStatusEvent& e) {
        events.emplace_back(e.success, engine::Engine::Current().GetTime().GameTime());
    }
};

// Every test here drives a real GameClient against the server by stepping the engine by hand.
// SetUp fills in the settings before a test first calls Client(), because creating the client
// already acts on them, for instance when it starts a region scan. Scene changes are recorded
// rather than carried out, so a test decides when a requested scene is loaded.
class MatchClient : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes have empty builders: the tests need the names to be loadable, not any
        // content.
        for (const char* scene : {"MainMenuScene", "GameScene"}) e.RegisterScene(scene, [](engine::Scene&) {});
        auto& s = GameClient::Settings(e);
        s.version = "1.2.3";
        s.gateway = gateway;
        // The scan is captured instead of run. The region list and the callback are kept so that a
        // test can name the winner when it chooses.
        s.scanRegions = [this](const std::vector<std::string>& regions, std::function<void(const std::string&)> win) {
            scanned = regions;
            onWinner = std::move(win);
        };
        // A request changes no scene by itself. A test that wants the scene calls LoadScene below,
        // which leaves a gap in which to check what happens before it is ready.
        s.loadScene = [this](const std::string& name) { sceneRequests.push_back(name); };
        // A stored region keeps the client from scanning. The region scan test deletes it again to
        // get the opposite case.
        StorageManager::Instance()->SetString(StorageKeys::Region, "Europe");
        EventManager::Instance()->AddListener(&status, &StatusLog::On);
    }

    void TearDown() override {
        // The client goes first, while its server is still running, so that shutting the server
        // down doesn't reach a live client as a dropped connection.
        if (auto* gc = GameClient::Instance()) gc->DisposeClient();
        server.Stop();
    }

    // The ASSERT returns from this helper alone, so a test carries on even if the server didn't
    // start.
    void StartServer(bool secure = false) {
        standin::StandinMatchServer::Options o;
        o.secure = secure;
        // The same file is given to the client as its CA file in the secure run, so the client can
        // verify the server's certificate.
        o.certificateFile = dir.File("ca.pem");
        std::string error;
        ASSERT_TRUE(server.Start(o, error)) << error;
    }

    // The first call creates the client from the settings as they are then, so a test that needs
    // different stored data, such as no region, must change it before calling this.
    GameClient& Client() { return *GameClient::Instance(); }

    // Completes a requested scene load the way the transitions do.
    void LoadScene(const std::string& name) {
        auto op = e.LoadScene(name);
        // One frame passes between the load and its event, so listeners are told about a scene
        // that has had a step to load.
        e.Step(0.02f);
        SceneLoadedEvent ev;
        ev.name = name;
        EventManager::Instance()->Trigger(ev);
    }

    // Steps the engine until the predicate holds. Each round adds 0.02 s of game time but sleeps
    // just 2 ms, so game time usually runs ahead of the wall clock, while the timeout counts wall
    // time. Tests that measure game delays therefore step a fixed number of frames instead. The
    // predicate is run again after every frame, so it may itself do work, such as collecting a
    // received call.
    template <typename P>
    bool Pump(P pred, std::chrono::milliseconds timeout = 30000ms) {
        auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            e.Step(0.02f);
            if (pred()) return true;
            std::this_thread::sleep_for(2ms);
        }
        // One last check after the deadline, for a result that came in during the final sleep, or
        // for a timeout too short for a single round.
        return pred();
    }

    // Raises the event that hands the client a server to join. The default version equals the one
    // set in SetUp, so a join passes the version check unless a test gives another.
    void Join(const std::string& hostname, const std::string& ipv4, int port, const std::string& session,
              const std::string& version = "1.2.3") {
        LivePartyServerJoinEvent ev;
        ev.serverData.version = version;
        ev.serverData.hostname = hostname;
        ev.serverData.ipv4 = ipv4;
        ev.serverData.port = port;
        ev.serverData.sessionId = session;
        EventManager::Instance()->Trigger(ev);
    }

    // Connects, waits for the objects to be held, loads "GameScene" and flushes.
    void EnterMatch() {
        // The status event comes first, then the networked objects arrive. Waiting in this order
        // makes a refused connection fail here at once instead of running out the longer wait for
        // objects.
        ASSERT_TRUE(Pump([&] { return !status.events.empty(); }));
        ASSERT_TRUE(status.events.back().first);
        ASSERT_TRUE(Pump([&] {
            auto* m = net::NetworkManager::Instance();
            // At least three objects are expected, the runner, the map and the player, and they
            // must stay pending until "GameScene" has loaded. The scene request is awaited too,
            // since back() on an empty vector is undefined.
            return m && m->PendingCount() >= 3 && !sceneRequests.empty();
        }));
        EXPECT_EQ(sceneRequests.back(), "GameScene");
        EXPECT_EQ(e.FindObjectOfType<GameRunner>(true), nullptr) << "created before the scene was ready";
        // Loading the scene releases the held objects, so the lookups that follow must now succeed
        // where the one above had to find nothing.
        LoadScene("GameScene");
        ASSERT_NE(e.FindObjectOfType<GameRunner>(), nullptr);
        ASSERT_NE(e.FindObjectOfType<GameMap>(), nullptr);
        ASSERT_NE(e.FindObjectOfType<GamePlayer>(), nullptr);
        EXPECT_TRUE(GameRunner::Exists());
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine e;
    testsupport::TempDir dir;
    standin::StandinMatchServer server;
    std::shared_ptr<RecordingGateway> gateway = std::make_shared<RecordingGateway>();
    std::vector<std::string> scanned;
    std::function<void(const std::string&)> onWinner;
    std::vector<std::string> sceneRequests;
    StatusLog status;
};

// The parameter chooses the route: false for plain TCP to an IPv4 address, true for a secure
// WebSocket through the backend's address. Both run the same test body.
class MatchClientTransports : public MatchClient, public ::testing::WithParamInterface<bool> {};

// Follows one session from join to drop. Server calls and a field change go in and are read back
// from the client's objects, then client calls go out and are read back from the server, so each
// wire type is checked in the direction where it is used.
TEST_P(MatchClientTransports, JoinsPlaysEveryWireTypeAndReturnsToTheMenuWhenDropped) {
    bool secure = GetParam();
    // A display whose screen saver is the system's, as the window leaves it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // A failing ASSERT returns from the test early. The destructor still shuts the video subsystem
    // down on that path, so it doesn't leak into the next test.
    struct VideoOff {
        ~VideoOff() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } videoOff;
    // SDL turns the screen saver off by default when video starts. Without this call the later
    // check that it is off while connected would pass even if the client did nothing.
    SDL_EnableScreenSaver();
    StartServer(secure);
    Client();
    if (secure) {
        auto& s = GameClient::Settings(e);
        s.isInDiscordEmbed = true;
        s.webSocket.caFile = dir.File("ca.pem");
        // The route to the server is built from this domain, the first label of the host name and
        // the port, here /servers/abc123/ followed by the server's port. The host name in the join
        // is thus never resolved, and the IPv4 field can stay empty.
        ApiService::Instance()->SetDomain("localhost:" + std::to_string(server.WssPort()));
        Join("abc123.servers.moltrane.example", "", server.Port(), "session-1");
    } else {
        Join("", "127.0.0.1", server.Port(), "session-1");
    }
    EnterMatch();
    // The session id given in the join is what the server receives as the connection's token.
    EXPECT_EQ(server.Tokens(), std::vector<std::string>{"session-1"});
    EXPECT_TRUE(Client().IsScreenKeptAwake());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "the screen stays awake while connected";

    // The map must be in the game data before OnMapId names it further down.
    UseSpaceshipMap();
    ApiUser user;
    user.key = "user-key-1";
    // The user has to be set before OnPlayerId is sent, because the client answers that call with
    // AuthWithKey carrying this key.
    UserService::Instance()->SetUser(user, false);
    uint32_t conn = server.Connections().at(0);
    uint32_t playerId = *server.PlayerOf(conn);
    uint32_t runnerId = server.RunnerId();
    uint32_t mapId = server.MapId();
    // byte, bool; the owner answers with string (AuthWithKey) and byte/int (UpdateConfig).
    ASSERT_TRUE(server.Send(playerId, "OnPlayerId", {uint8_t{3}, true}));
    standin::StandinMatchServer::Received auth, config;
    // The client answers only while its engine is stepped, so the server is polled for 1 ms inside
    // the pump rather than waited on for long.
    ASSERT_TRUE(Pump([&] { return server.WaitForCall("UpdateConfig", 1ms, &config); }));
    // By the time UpdateConfig is in, AuthWithKey must be too, which is why 1 ms without pumping
    // is enough.
    ASSERT_TRUE(server.WaitForCall("AuthWithKey", 1ms, &auth));
    EXPECT_EQ(auth.object, "GamePlayer");
    ASSERT_EQ(auth.args.size(), 1u);
    EXPECT_EQ(auth.args[0], net::Value(std::string("user-key-1")));
    ASSERT_EQ(config.args.size(), 16u);
    EXPECT_EQ(config.args[3], net::Value(uint8_t{53}));  // default skin
    EXPECT_EQ(config.args[15], net::Value(int32_t{1}));  // pet
    auto* runner = GameRunner::Current();
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->LocalPlayer(), nullptr);
    // The 3 is the byte sent in OnPlayerId, and the true beside it made this player the local one.
    EXPECT_EQ(runner->LocalPlayer()->id, 3);

    // int, float, byte enumerations; ulong; byte[] and text; uint, Vector3, Quaternion.
    net::Values cfg = {uint8_t{2},  int32_t{3},  int32_t{2},  int32_t{8}, int32_t{5},  false,
                       int32_t{20}, int32_t{2},  int32_t{25}, int32_t{2}, int32_t{15}, int32_t{3},
                       int32_t{10}, int32_t{30}, int32_t{60}, 1.25f,      0.5f,        1.5f,
                       uint8_t{1},  false,       true,        true,       true};
    // The values are positional. The leading byte 2 comes back below as HideAndSeek, and the
    // sixteenth value, 1.25, as the speed modifier.
    ASSERT_TRUE(server.Send(runnerId, "OnConfigUpdated", cfg));
    ASSERT_TRUE(server.Send(mapId, "OnMapId", {int32_t{2}}));  // the match needs its map before play
    // A time of the server's clock (one further ahead than a day is bounded where it enters).
    const uint64_t started = server.NetworkTime();
    // The first two bytes are the previous and the current state, so this is 1 to 2, and 2 reads
    // back as InGame. The two times follow, with the end 5000 after the start.
    ASSERT_TRUE(server.Send(runnerId, "OnStateUpdated", {uint8_t{1}, uint8_t{2}, started, started + 5000, uint8_t{0}}));
    ASSERT_TRUE(server.Send(runnerId, "OnRoundEnded",
                            {true, std::vector<uint8_t>{3, 9}, std::string("tasks done"), false, true}));
    ASSERT_TRUE(server.Send(playerId, "OnPlayerTeleported",
                            {uint32_t{77}, net::Vector3{1.5f, 0, -3}, net::Quaternion{0, 0.7071f, 0, 0.7071f}, true}));
    // This changes a replicated field instead of making a call. Field 1 of the runner is read on
    // the client as completedTasks.
    ASSERT_TRUE(server.SetFields(runnerId, {{1, net::Value(int32_t{7})}}));
    auto* player = runner->LocalPlayer();
    // Waits for the last call and for the field. The checks that follow also cover the earlier
    // calls, so they rely on calls being applied in the order they were sent.
    ASSERT_TRUE(Pump([&] { return player->lastTeleport.has_value() && runner->networkObject.completedTasks() == 7; }));
    EXPECT_EQ(runner->Mode(), GameMode::HideAndSeek);
    EXPECT_EQ(runner->SpeedModifier(), 1.25f);
    EXPECT_TRUE(runner->SheriffRoleEnabled());
    EXPECT_EQ(runner->LocalModeHandler()->GetModeType(), GameMode::HideAndSeek);
    EXPECT_EQ(runner->CurrentState(), GameState::InGame);
    EXPECT_EQ(runner->StateEndsAt(), started + 5000);
    EXPECT_EQ(player->lastTeleport->teleportId, 77u);
    // Exact comparison is fine here, because the floats cross the wire without any arithmetic on
    // them.
    EXPECT_EQ(player->lastTeleport->position, (engine::Vector3{1.5f, 0, -3}));
    EXPECT_EQ(player->lastTeleport->rotation, (engine::Quaternion{0, 0.7071f, 0, 0.7071f}));
    ASSERT_NE(runner->LocalMap(), nullptr);
    EXPECT_EQ(runner->LocalMap()->id, 2);

    // Client to server: uint, byte[], Vector3, byte/float/int; and the runner's 22 settings.
    EXPECT_TRUE(player->networkObject.Send("AcknowledgeTeleport", uint32_t{77}));
    EXPECT_TRUE(player->networkObject.Send("UpdateInputs", std::vector<uint8_t>{0, 1, 2}));
    EXPECT_TRUE(player->networkObject.Send("CastFishingRod", net::Vector3{4, 0, 4}));
    EXPECT_TRUE(player->networkObject.Send("SellFishingItem", uint8_t{9}, 1.75f, int32_t{2}));
    EXPECT_TRUE(runner->UpdateConfig(runner->settings));
    standin::StandinMatchServer::Received sell, settings;
    // No frame is stepped during this wait, so a call has to leave the client without waiting for
    // the next one.
    ASSERT_TRUE(server.WaitForCall("SellFishingItem", 3000ms, &sell));
    EXPECT_EQ(sell.args, (net::Values{uint8_t{9}, 1.75f, int32_t{2}}));
    ASSERT_TRUE(server.WaitForCall("CastFishingRod", 30000ms));
    ASSERT_TRUE(server.WaitForCall("AcknowledgeTeleport", 30000ms));
    ASSERT_TRUE(server.WaitForCall("UpdateInputs", 30000ms));
    // The player also sends a call named UpdateConfig, with 16 values, and it arrived earlier.
    // Waiting by name alone could return that one, so the calls are searched for the runner's.
    ASSERT_TRUE(Pump([&] {
        for (const auto& c : server.Calls())
            if (c.object == "GameRunner" && c.call == "UpdateConfig") settings = c;
        return !settings.args.empty();
    }));
    ASSERT_EQ(settings.args.size(), 22u);
    EXPECT_EQ(settings.args[3], net::Value(int32_t{5}));  // taskCount follows turncloakCount

    // The server drops the client: back to the main menu, no failure status.
    size_t statusCount = status.events.size();
    server.Disconnect(conn, "server shutting down");
    // The inner client becoming null marks the end of the teardown, after which the scene request
    // and the screen saver can be checked.
    ASSERT_TRUE(Pump([&] { return Client().Client() == nullptr; }));
    EXPECT_EQ(sceneRequests.back(), "MainMenuScene");
    EXPECT_EQ(status.events.size(), statusCount);
    EXPECT_FALSE(Client().IsScreenKeptAwake());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system decides again";
}

// The names replace the bare parameter index in the test output.
INSTANTIATE_TEST_SUITE_P(Routes, MatchClientTransports, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WssInEmbed" : "Tcp"; });

// The server does run, so its empty token list shows that the client made no attempt, not that it
// failed to get through.
TEST_F(MatchClient, VersionMismatchNeverConnectsAndReportsAfterTwoTenths) {
    StartServer();
    Client();
    Join("", "127.0.0.1", server.Port(), "s", "0.0.1");
    EXPECT_EQ(Client().Client(), nullptr);
    double start = e.GetTime().GameTime();
    // Twenty frames are 0.4 s, twice the expected delay, so a second report shortly after the
    // first would also be caught.
    for (int i = 0; i < 20; ++i) e.Step(0.02f);
    ASSERT_EQ(status.events.size(), 1u);
    EXPECT_FALSE(status.events[0].first);
    // The report can land only on a frame, so the tolerance of 0.03 s allows for one frame of 0.02
    // s and some rounding.
    EXPECT_NEAR(status.events[0].second - start, 0.2, 0.03);
    EXPECT_TRUE(server.Tokens().empty());
}

TEST_F(MatchClient, ConnectWhileConnectedTearsDownAndFailsAtTheEndOfTheFrame) {
    StartServer();
    Client();
    Join("", "127.0.0.1", server.Port(), "first");
    ASSERT_TRUE(Pump([&] { return !status.events.empty(); }));
    ASSERT_TRUE(status.events[0].first);
    // The server must have registered the first connection, or the later check that its list is
    // empty could pass before it was ever filled.
    ASSERT_TRUE(server.WaitForConnections(1, 30000ms));
    Join("", "127.0.0.1", server.Port(), "second");
    // A single frame is enough for the failure status. Closing the connection may take longer, so
    // that is pumped for separately.
    e.Step(0.02f);
    ASSERT_EQ(status.events.size(), 2u);
    EXPECT_FALSE(status.events[1].first);
    ASSERT_TRUE(Pump([&] { return Client().Client() == nullptr && server.Connections().empty(); }));
    // The second join ends the first session without starting its own: its token never reaches the
    // server.
    EXPECT_EQ(server.Tokens(), std::vector<std::string>{"first"});
}

TEST_F(MatchClient, RefusedConnectionFailsWithItsReason) {
    StartServer();
    // Starting and then stopping the server yields a port where nothing listens. The number is
    // copied while the server still runs.
    uint16_t port = server.Port();
    server.Stop();
    Client();
    // The capture must exist before the join, since the failure is logged while the test pumps.
    engine::LogCapture log;
    Join("", "127.0.0.1", port, "s");
    ASSERT_TRUE(Pump([&] { return !status.events.empty(); }));
    EXPECT_FALSE(status.events[0].first);
    EXPECT_EQ(Client().Client(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to connect to server: Connection refused")) << "refused";
}

TEST_F(MatchClient, Ipv4IsPreferredAndAMissingSessionGetsAFreshToken) {
    StartServer();
    Client();
    // The host name cannot resolve: only the IPv4 address reaches the server.
    Join("no-such-host.invalid", "127.0.0.1", server.Port(), "");
    ASSERT_TRUE(Pump([&] { return !status.events.empty(); }));
    ASSERT_TRUE(status.events[0].first);
    auto tokens = server.Tokens();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].size(), 16u);
    // The cast keeps std::isalnum defined: passing it a negative char is not.
    for (char c : tokens[0]) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << tokens[0];
    EXPECT_NE(GameClient::GenerateSessionId(), GameClient::GenerateSessionId());

    // Without an IPv4 address the host name is used.
    Client().DisposeClient();
    // The first join left a success in the log. Without clearing it, the next wait would end at
    // once and check the old result.
    status.events.clear();
    // The address goes in the host name field this time, so the test doesn't depend on name
    // lookup.
    Join("127.0.0.1", "", server.Port(), "by-name");
    ASSERT_TRUE(Pump([&] { return !status.events.empty(); }));
    EXPECT_TRUE(status.events[0].first);
}

TEST_F(MatchClient, DisconnectReturnsToTheMenuHalfASecondLater) {
    StartServer();
    Client();
    Join("", "127.0.0.1", server.Port(), "s");
    EnterMatch();
    // EnterMatch left the "GameScene" request in the list. Once it is cleared, anything found
    // later comes from the disconnect.
    sceneRequests.clear();
    Client().Disconnect();
    for (int i = 0; i < 20; ++i) e.Step(0.02f);  // 0.4 s
    EXPECT_TRUE(sceneRequests.empty());
    // Until the half second is over the client still holds its connection object. It goes together
    // with the scene request.
    EXPECT_NE(Client().Client(), nullptr);
    for (int i = 0; i < 10; ++i) e.Step(0.02f);  // 0.6 s
    EXPECT_EQ(sceneRequests, std::vector<std::string>{"MainMenuScene"});
    EXPECT_EQ(Client().Client(), nullptr);
}

TEST_F(MatchClient, GameSceneWithoutAConnectionGoesBackToTheMenu) {
    Client();
    // No join came before, so the scene's loaded event finds a client without a connection, and
    // the request for the menu follows while the event is being handled.
    LoadScene("GameScene");
    EXPECT_EQ(sceneRequests, std::vector<std::string>{"MainMenuScene"});
}

// One way of starting the client, with the gateway commands it must lead to, in order.
struct JoinCase {
    const char* name;
    bool embed;
    bool fishingClient;
    std::string shareCode;
    std::string partyKey;
    std::vector<std::string> expected;
};

TEST_F(MatchClient, JoinRoutineSendsItsCommandsInOrder) {
    // A share code wins: even in the embed it gives just joinServer, with no party made. Without
    // one, the embed and the fishing client each create a party, set its mode and start
    // matchmaking. A party key is joined last in either case, and with nothing handed over no
    // command is sent.
    const std::vector<JoinCase> cases = {
        {"share code and party key", false, false, "CODE", "KEY", {"joinServer CODE", "joinParty KEY"}},
        {"share code in the embed", true, false, "CODE", "", {"joinServer CODE"}},
        {"embed alone", true, false, "", "", {"createParty", "setPartyMode private", "startMatchmaking"}},
        {"fishing client with party key",
         false,
         true,
         "",
         "KEY",
         {"createParty", "setPartyMode fishing", "startMatchmaking", "joinParty KEY"}},
        {"nothing handed over", false, false, "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an engine of its own, and with it a client and settings untouched by the
        // case before.
        engine::Engine local;
        local.RegisterScene("MainMenuScene", [](engine::Scene&) {});
        auto g = std::make_shared<RecordingGateway>();
        // Held back at first, so that the wait for the gateway can be seen.
        g->connected = false;
        auto& s = GameClient::Settings(local);
        s.gateway = g;
        s.isInDiscordEmbed = c.embed;
        s.isInReelmoorClient = c.fishingClient;
        s.joinShareCode = c.shareCode;
        s.joinPartyKey = c.partyKey;
        s.scanRegions = [](const std::vector<std::string>&, std::function<void(const std::string&)>) {};
        // With a region stored and a scan that names no winner, no setRegion command gets in among
        // the expected ones.
        StorageManager::Instance()->SetString(StorageKeys::Region, "Asia");
        // The client is created before the menu scene loads, so it is there when the scene starts.
        GameClient::Instance();
        local.LoadScene("MainMenuScene");
        // Ten frames are 0.2 s, longer than the routine's own 0.1 s delay, so an empty list proves
        // that it waits for the connection and not just for time to pass.
        for (int i = 0; i < 10; ++i) local.Step(0.02f);
        EXPECT_TRUE(g->commands.empty()) << "waits for the gateway";
        g->connected = true;
        // One frame lets the routine notice the connection. Three more make 0.08 s in all, still
        // short of the delay, and the five after that bring it to 0.18 s, well past it.
        local.Step(0.02f);
        for (int i = 0; i < 3; ++i) local.Step(0.02f);
        EXPECT_TRUE(g->commands.empty()) << "waits 0.1 s more";
        for (int i = 0; i < 5; ++i) local.Step(0.02f);
        EXPECT_EQ(g->commands, c.expected);
        // Both values are used up by the routine, so a later visit to the menu can't join the same
        // match or party again.
        EXPECT_TRUE(s.joinShareCode.empty());
        EXPECT_TRUE(s.joinPartyKey.empty());
    }
}

TEST_F(MatchClient, RegionScanRunsOnlyWithoutAStoredRegion) {
    // Removes what SetUp stored, and must come before Client(), since creating the client is what
    // starts the scan.
    StorageManager::Instance()->Delete(StorageKeys::Region);
    Client();
    EXPECT_EQ(scanned, (std::vector<std::string>{"USEast", "Europe", "Asia"}));
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(onWinner);
    onWinner("Asia");
    // The winner goes both to the API service and to the gateway. It isn't written to storage, so
    // the next start would scan again.
    EXPECT_EQ(ApiService::Instance()->GetRegion(), "Asia");
    EXPECT_EQ(gateway->commands, std::vector<std::string>{"setRegion Asia"});
    EXPECT_FALSE(StorageManager::Instance()->Has(StorageKeys::Region)) << "the result is not stored";
}

TEST_F(MatchClient, ConsoleCommandsConnectDisconnectAndRestart) {
    // The true stands for production and registers nothing. The call with false must come second,
    // or the absence couldn't be checked on the same console.
    MatchConsoleCommands::Register(e, true);
    EXPECT_FALSE(console::DeveloperConsole::Of(e).Has("connect")) << "absent in production";
    MatchConsoleCommands::Register(e, false);
    auto& console = console::DeveloperConsole::Of(e);
    EXPECT_EQ(console.Find("connect")->description, "Connect to a gameserver");
    StartServer();
    Client();
    EXPECT_EQ(console.Execute("server-restart"), "");  // no match: nothing sent
    // A missing port and a port that is no number are both answered with a message, whereas
    // success returns an empty string.
    EXPECT_NE(console.Execute("connect 127.0.0.1"), "");
    EXPECT_NE(console.Execute("connect 127.0.0.1 port"), "");
    // A host name travels as ipv4 and still connects.
    EXPECT_EQ(console.Execute("connect localhost " + std::to_string(server.Port())), "");
    EnterMatch();
    // The command has no session id to pass on, so the client makes up a token of 16 characters.
    EXPECT_EQ(server.Tokens().at(0).size(), 16u);
    EXPECT_EQ(console.Execute("server-restart"), "");
    standin::StandinMatchServer::Received restart;
    ASSERT_TRUE(server.WaitForCall("RunCommand", 3000ms, &restart));
    EXPECT_EQ(restart.args, net::Values{std::string("restart")});
    // The first server-restart ran without a match. Had it been queued or sent, another call would
    // come first or the server would have seen this one too early.
    EXPECT_EQ(server.Calls().front().call, "RunCommand") << "nothing was sent outside the match";
    EXPECT_EQ(console.Execute("disconnect"), "");
    // Thirty frames are 0.6 s, just over the half second that a disconnect takes.
    for (int i = 0; i < 30; ++i) e.Step(0.02f);
    EXPECT_EQ(Client().Client(), nullptr);
}

}  // namespace

namespace {

TEST(GameClientRoute, OnlyAMatchServerHostInsideTheEmbedGoesThroughTheBackend) {
    struct Case {
        bool embed, directSite;
        std::string host;
        std::string route;
    };
    // An empty route means no WebSocket. To get one, the client must be in the embed but not on
    // the direct site, and the host must be a non-empty label of letters and digits before the
    // match server domain. So "a1b2" with port 7777 ends in /servers/a1b2/7777, while "a-1", an
    // empty label, a bare address and another domain give nothing.
    const std::vector<Case> cases = {
        {true, false, "a1b2.servers.moltrane.example", "wss://api.test/servers/a1b2/7777"},
        {true, false, "10.0.0.5", ""},
        {true, false, "a-1.servers.moltrane.example", ""},
        {true, false, ".servers.moltrane.example", ""},
        {true, false, "a1.servers.other.example", ""},
        {true, true, "a1b2.servers.moltrane.example", ""},
        {false, false, "a1b2.servers.moltrane.example", ""},
    };
    for (const auto& c : cases) {
        // A new engine per case keeps the embed flags of one case from carrying over to the next.
        engine::Engine e;
        auto& s = GameClient::Settings(e);
        s.isInDiscordEmbed = c.embed;
        s.isOnDirectDiscordSite = c.directSite;
        s.gateway = std::make_shared<RecordingGateway>();
        s.scanRegions = [](const std::vector<std::string>&, std::function<void(const std::string&)>) {};
        ApiService::Instance()->SetDomain("api.test");
        EXPECT_EQ(GameClient::Instance()->WebSocketRoute(c.host, 7777), c.route) << c.host;
    }
}

}  // namespace

namespace {

// Every match and player event of a session, in order, as short lines.
struct SessionLog {
    std::vector<std::string> lines;
    // AddListener picks the event from the parameter type of each method, so a new event needs
    // just a method and a line here.
    void Listen() {
        auto* ev = EventManager::Instance();
        ev->AddListener(this, &SessionLog::Config);
        ev->AddListener(this, &SessionLog::State);
        ev->AddListener(this, &SessionLog::Starting);
        ev->AddListener(this, &SessionLog::Started);
        ev->AddListener(this, &SessionLog::Vote);
        ev->AddListener(this, &SessionLog::Result);
        ev->AddListener(this, &SessionLog::Ended);
        ev->AddListener(this, &SessionLog::Found);
        ev->AddListener(this, &SessionLog::Assigned);
        ev->AddListener(this, &SessionLog::PlayerConfig);
        ev->AddListener(this, &SessionLog::LocalState);
        ev->AddListener(this, &SessionLog::Murdered);
        ev->AddListener(this, &SessionLog::Task);
        ev->AddListener(this, &SessionLog::Cooldowns);
        ev->AddListener(this, &SessionLog::Vent);
        ev->AddListener(this, &SessionLog::Chat);
        ev->AddListener(this, &SessionLog::Fishing);
    }
    void Config(const GameConfigUpdatedEvent& e) { Add("config " + N(e.mode)); }
    // Previous state first, so a change from 1 to 2 reads "state 1>2".
    void State(const GameStateUpdatedEvent& e) { Add("state " + N(e.previous) + ">" + N(e.current)); }
    void Starting(const GameRoundStartingEvent&) { Add("starting"); }
    void Started(const GameRoundStartedEvent&) { Add("started"); }
    void Vote(const GameVoteCastedEvent& e) { Add("vote " + N(e.playerId) + ">" + N(e.targetId)); }
    void Result(const GameVoteResultEvent& e) { Add("result " + N(e.targetId)); }
    // Logs how many players are listed, not their ids: a round ended with the single id 1 gives
    // "ended 1", and with the single id 9 it would as well.
    void Ended(const GameRoundEndedEvent& e) { Add("ended " + std::to_string(e.playerIds.size())); }
    void Found(const GamePlayerFoundEvent& e) { Add("found " + N(e.player->id)); }
    void Assigned(const GamePlayerAssignedEvent& e) { Add("assigned " + N(e.player->id)); }
    void PlayerConfig(const GamePlayerConfigEvent& e) { Add("player config " + N(e.id)); }
    // The flags are appended only when set, so a living turncloak reads "local state turncloak"
    // and a dead one "local state turncloak dead".
    void LocalState(const GameLocalPlayerStateUpdatedEvent& e) {
        Add(std::string("local state") + (e.isTurncloak ? " turncloak" : "") + (e.isDead ? " dead" : ""));
    }
    void Murdered(const GamePlayerMurderedEvent& e) { Add("murdered " + N(e.targetId) + " by " + N(e.playerId)); }
    void Task(const GamePlayerTaskUpdatedEvent& e) { Add("task " + N(e.task->Id())); }
    void Cooldowns(const GamePlayerCooldownsUpdatedEvent&) { Add("cooldowns"); }
    void Vent(const OnVentIdUpdatedEvent& e) { Add("vent " + N(e.newVentId)); }
    void Chat(const GamePlayerChatMessageReceivedEvent& e) { Add("chat " + e.message); }
    void Fishing(const LocalPlayerFishingUpdatedEvent& e) { Add("fishing level " + N(e.fishingLevel)); }
    template <class T>
    static std::string N(T v) {
        return std::to_string(static_cast<int>(v));
    }
    void Add(std::string s) { lines.push_back(std::move(s)); }
    bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
};

TEST_F(MatchClient, ScriptedSessionRaisesItsEventsInOrder) {
    StartServer();
    Client();
    Join("", "127.0.0.1", server.Port(), "session-2");
    EnterMatch();
    SessionLog log;
    // Listening begins after the match is entered, so the log holds what the script causes and
    // nothing from the join.
    log.Listen();
    // Task 7 has to be in the data before the script updates it, since the "task 7" line is read
    // from the task object in the event.
    UseSpaceshipMap(7);
    uint32_t playerId = *server.PlayerOf(server.Connections().at(0));
    uint32_t runnerId = server.RunnerId();
    ASSERT_TRUE(server.Send(server.MapId(), "OnMapId", {int32_t{2}}));
    auto* runner = GameRunner::Current();
    ASSERT_NE(runner, nullptr);
    // ASSERT needs a function that returns void. A failure inside leaves the lambda, not the test,
    // and then shows up as a line absent from the log.
    auto send = [&](uint32_t object, const char* call, net::Values args) {
        ASSERT_TRUE(server.Send(object, call, args));
    };

    net::Values cfg = {uint8_t{1},  int32_t{1},  int32_t{1},  int32_t{6}, int32_t{4},  true,
                       int32_t{30}, int32_t{3},  int32_t{30}, int32_t{1}, int32_t{30}, int32_t{1},
                       int32_t{30}, int32_t{15}, int32_t{45}, 1.0f,       0.75f,       1.0f,
                       uint8_t{2},  false,       true,        false,      false};
    send(runnerId, "OnConfigUpdated", cfg);
    send(playerId, "OnPlayerId", {uint8_t{1}, true});
    send(playerId, "OnPlayerConfig",
         {true, std::string("Ann#0001"), std::string("Ann"), uint8_t{0}, uint8_t{0}, uint8_t{53}, int32_t{461},
          int32_t{1000}, int32_t{2000}, int32_t{4000}, int32_t{5000}, int32_t{6000}, int32_t{7000}, int32_t{8000},
          int32_t{9000}, int32_t{9500}, int32_t{10000}, int32_t{1}});
    send(runnerId, "OnStateUpdated", {uint8_t{0}, uint8_t{1}, uint64_t{0}, uint64_t{0}, uint8_t{0}});
    // The first flag is turncloak and the second dead. The same call later in the script, with
    // both set, gives the second local state line.
    send(playerId, "OnPlayerState", {true, false, false, uint8_t{4}});
    send(runnerId, "OnRoundStarting", {uint64_t{1000}});
    send(runnerId, "OnRoundStarted", {uint64_t{2000}});
    send(runnerId, "OnStateUpdated", {uint8_t{1}, uint8_t{2}, uint64_t{2000}, uint64_t{0}, uint8_t{0}});
    // The second time, 4000, is the one that comes back as turncloakMurderAvailableAt.
    send(playerId, "OnCooldownsUpdated", {uint64_t{3000}, uint64_t{4000}, uint64_t{5000}, uint64_t{6000}, int32_t{1}});
    send(playerId, "OnTaskUpdated", {int32_t{7}, false});
    send(playerId, "OnPlayerVentIdUpdated", {uint8_t{3}});
    // Stops halfway to check the player while alive and in the vent. It also keeps the log in
    // order: vent ids apply at the end of their frame, so calls sent straight after could be
    // logged ahead of "vent 3".
    ASSERT_TRUE(Pump([&] { return log.Has("vent 3"); }));
    auto* player = runner->LocalPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "Ann");
    EXPECT_TRUE(player->IsTurncloak());
    EXPECT_EQ(player->cooldowns.turncloakMurderAvailableAt, 4000u);
    EXPECT_EQ(player->inVentId, 3);
    EXPECT_EQ(runner->CurrentState(), GameState::InGame);

    send(playerId, "OnPlayerVentIdUpdated", {uint8_t{0}});
    ASSERT_TRUE(Pump([&] { return log.Has("vent 0"); }));  // vent ids apply at the end of their frame
    // The victim is the player the call is made on, and the last byte is the killer, hence
    // "murdered 1 by 2".
    send(playerId, "OnPlayerMurdered", {net::Vector3{1, 0, 1}, uint8_t{0}, uint8_t{2}});
    send(playerId, "OnPlayerState", {true, true, false, uint8_t{4}});
    send(runnerId, "OnStateUpdated", {uint8_t{2}, uint8_t{3}, uint64_t{7000}, uint64_t{60000}, uint8_t{2}});
    send(playerId, "OnChatMessage", {std::string("it was blue")});
    send(runnerId, "OnVoteCasted", {uint8_t{2}, uint8_t{1}});
    send(runnerId, "OnVoteResult", {uint8_t{1}, true, false, false});
    send(runnerId, "OnStateUpdated", {uint8_t{3}, uint8_t{2}, uint64_t{60000}, uint64_t{0}, uint8_t{0}});
    send(runnerId, "OnStateUpdated", {uint8_t{2}, uint8_t{4}, uint64_t{61000}, uint64_t{90000}, uint8_t{2}});
    send(runnerId, "OnStateUpdated", {uint8_t{4}, uint8_t{2}, uint64_t{90000}, uint64_t{0}, uint8_t{0}});
    // Sent after the death on purpose. It adds no line to the log, and the body must not have
    // played anything.
    send(playerId, "OnPlayerEmoted", {int32_t{5}});
    // No level is sent as such: the client works out level 4 from the data. The empty byte arrays
    // must decode to an empty inventory rather than fail.
    send(playerId, "OnFishingDataUpdated",
         {false, int32_t{81}, int32_t{10}, std::vector<uint8_t>{},
          MatchPayloadCodec::EncodeFishingEquipped({{DataFishingType::Rod, 3}}), std::vector<uint8_t>{}});
    send(runnerId, "OnRoundEnded", {true, std::vector<uint8_t>{1}, std::string("murders"), false, false});
    // The last call of the script, so once its line is there the earlier ones have been handled
    // too.
    ASSERT_TRUE(Pump([&] { return log.Has("ended 1"); }));
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(player->bodyCharacter->LastPlayedSlot(), -1) << "dead players do not dance";
    EXPECT_EQ(player->fishing.fishingLevel, 4);
    EXPECT_EQ(player->fishing.fishingEquipped.at(DataFishingType::Rod), 3);
    EXPECT_TRUE(player->fishing.fishingInventory.items.empty());
    EXPECT_GT(player->cooldowns.chatMessageAvailableAt, 0u);

    // Compared as a whole, so an event that is missing, doubled or out of order fails the test, as
    // does an extra one.
    const std::vector<std::string> expected = {"config 1",        "assigned 1",       "found 1",
                                               "player config 1", "state 0>1",        "local state turncloak",
                                               "starting",        "started",          "state 1>2",
                                               "cooldowns",       "task 7",           "vent 3",
                                               "vent 0",          "murdered 1 by 2",  "local state turncloak dead",
                                               "state 2>3",       "chat it was blue", "vote 2>1",
                                               "result 1",        "state 3>2",        "state 2>4",
                                               "state 4>2",       "fishing level 4",  "ended 1"};
    EXPECT_EQ(log.lines, expected);
}

}  // namespace
