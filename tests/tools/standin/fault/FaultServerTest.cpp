// The fault server: its sessions draw every server-to-client call, and a few seeded sessions
// against the client in the game scene leave it running (the sanitizer build aborts on any
// memory fault or undefined arithmetic). The long run is scripts/fault-soak.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "match/GameRunner.h"
#include "tests/support/GameSceneClient.h"
#include "tools/standin/fault/FaultServer.h"
#include "tools/standin/fault/FaultSession.h"
#include "tools/standin/fault/SessionScript.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinSchemas.h"

namespace {

using namespace std::chrono_literals;

const std::string kGameData = std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json";

TEST(FaultSession, DrawsEveryServerToClientCallOfTheRunnerPlayerAndMap) {
    std::string error;
    standin::fault::FaultSession session(3, standin::MatchRegistry(), standin::ReadTasksByMap(kGameData, error));
    EXPECT_EQ(session.Calls(0).size(), 13u);
    EXPECT_EQ(session.Calls(1).size(), 6u);
    EXPECT_EQ(session.Calls(2).size(), 21u);
    std::set<std::string> drawn;
    for (int i = 0; i < 20000; ++i) {
        auto a = session.Next(1000);
        if (a.kind == standin::fault::Action::Kind::Call) drawn.insert(a.call);
    }
    EXPECT_EQ(drawn.size(), 13u + 6u + 21u);
}

TEST(FaultServer, SeededSessionsLeaveTheClientRunning) {
    testsupport::GameSceneClient client;
    standin::fault::FaultServer server;
    standin::fault::FaultServer::Options o;
    o.seed = 20261227;
    o.steps = 500;
    o.paceMillis = 1;
    o.gameData = kGameData;
    std::string error;
    ASSERT_TRUE(server.Start(o, error)) << error;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(client.Join(server.Port()));
        // Dropped at the session's end: back to the main menu.
        ASSERT_TRUE(
            client.Pump([&] { return server.Finished() == k && client.sceneRequests.back() == "MainMenuScene"; }, 60s));
        client.Frames(10);
    }
    server.Stop();
}

// A session written as text reads back as the same session (NaN, garbage strings and payloads
// included), its times near the clock resolved against the clock of the replay.
TEST(SessionScript, ARecordedSessionReadsBackAsTheSameActions) {
    std::string error;
    standin::fault::FaultSession session(11, standin::MatchRegistry(), standin::ReadTasksByMap(kGameData, error));
    constexpr uint64_t kNow = 5000000;
    std::vector<standin::fault::Action> actions = session.Opening(kNow);
    for (int i = 0; i < 5000; ++i) actions.push_back(session.Next(kNow));
    for (const auto& a : actions) {
        const std::string line = standin::fault::FormatAction(a, kNow);
        std::string why;
        auto parsed = standin::fault::ParseLine(line, why);
        ASSERT_TRUE(parsed) << line << ": " << why;
        EXPECT_EQ(standin::fault::FormatAction(parsed->At(kNow), kNow), line);
    }
    std::string why;
    auto burst = standin::fault::ParseLine("call 1 OnSabotageTriggered u8:2 u64:now-10 u64:now+60000", why);
    ASSERT_TRUE(burst) << why;
    const auto at = burst->At(1000);
    EXPECT_EQ(at.args, (net::Values{uint8_t{2}, uint64_t{990}, uint64_t{61000}}));
    for (const char* bad : {"call x OnMapId", "call 0", "wait -1", "call 0 OnMapId u8:300", "fields 0 1=zz:1",
                            "call 0 OnMapId s:abc", "create v3:1,2", "jump 3"}) {
        std::string e;
        EXPECT_FALSE(standin::fault::ParseLine(bad, e)) << bad;
        EXPECT_FALSE(e.empty()) << bad;
    }
    EXPECT_FALSE(standin::fault::ParseLine("# a comment", why));
}

}  // namespace
