// Match sessions recorded as text (tests/match/sessions, the fault server's SessionScript) replayed
// over loopback against the client in the game scene with its HUD. Each is a sequence that once
// crashed the client; the sanitizer build aborts on the memory fault, and the HUD's state after it
// is checked here.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "hud/HUDTaskArrowPointer.h"
#include "match/GameMap.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "tests/support/GameSceneClient.h"
#include "tools/standin/fault/FaultServer.h"
#include "tools/standin/fault/SessionScript.h"
#include "world/InteractableObject.h"

namespace {

using namespace std::chrono_literals;

const std::string kGameData = std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json";
const std::string kSessions = std::string(CLIENT_SOURCE_DIR) + "/tests/match/sessions/";

class RecordedSession : public ::testing::Test {
protected:
    // paceMillis 0: a burst arrives within one frame; else the calls come that far apart.
    void Replay(const std::string& name, int paceMillis = 0) {
        standin::fault::FaultServer::Options o;
        o.gameData = kGameData;
        o.paceMillis = paceMillis;
        std::string error;
        o.script = standin::fault::ReadScript(kSessions + name, error);
        ASSERT_FALSE(o.script.empty()) << error;
        ASSERT_TRUE(server.Start(o, error)) << error;
        ASSERT_TRUE(client.Join(server.Port()));
    }
    void TearDown() override { server.Stop(); }

    testsupport::GameSceneClient client;
    standin::fault::FaultServer server;
};

// The arrows toward the first map's repair consoles outlive the map: the list of targets indexed
// arrows that were never made. After the map change only live targets of the new map are held,
// each with its own shown arrow, and the others hide.
TEST_F(RecordedSession, ASabotageAcrossAMapChangeKeepsOneArrowPerLiveTarget) {
    Replay("sabotage-map-burst.txt");
    HUDTaskArrowPointer* arrows = nullptr;
    ASSERT_TRUE(client.Pump(
        [&] {
            GameRunner* r = GameRunner::Current();
            arrows = client.e.FindObjectOfType<HUDTaskArrowPointer>(true);
            return r && r->LocalMap() && r->LocalMap()->Id() == 2 && arrows && !arrows->targets.empty();
        },
        30s));
    client.Frames(20);
    size_t shown = 0;
    for (const auto& p : arrows->pointers)
        if (p.Get() && p.Get()->GetGameObject().ActiveSelf()) ++shown;
    for (const auto& t : arrows->targets) EXPECT_NE(t.Get(), nullptr) << "a dead target is dropped";
    EXPECT_GE(arrows->pointers.size(), arrows->targets.size());
    EXPECT_EQ(shown, arrows->targets.size());
    ASSERT_TRUE(
        client.Pump([&] { return server.Finished() == 1 && client.sceneRequests.back() == "MainMenuScene"; }, 60s));
    client.Frames(10);
}

// A vote's reveal goes on over seconds; the map it began on may be replaced meanwhile (a fault
// session sends a new map in the middle of it). The reveal must not reach into the old map's
// meeting room or its frames.
TEST_F(RecordedSession, AVoteRevealOutlivesTheMapItBeganOn) {
    Replay("vote-reveal-map-change.txt", 5);
    ASSERT_TRUE(client.Pump([] { return GameRunner::Current() && GameRunner::Current()->LocalMap(); }, 30s));
    // The session's calls, paced, then every reveal it started played out.
    ASSERT_TRUE(client.Pump([&] { return server.Finished() > 0; }, 60s));
    client.Frames(900);
    EXPECT_NE(GameRunner::Current(), nullptr);
}

}  // namespace
