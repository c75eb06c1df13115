// A match server that sends what no honest one would: each case is the smallest input that once
// crashed the client or made undefined arithmetic, sent over loopback to the real client in the
// game scene with its HUD. The client refuses the value (or lets go of what the server destroyed)
// and the match goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "hud/HUDMeetingTimer.h"
#include "hud/HUDTaskEntry.h"
#include "hud/HUDTasks.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/ServerValueChecks.h"
#include "platform/engine/Log.h"
#include "tests/support/GameSceneClient.h"
#include "tools/standin/match/StandinMatchServer.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMurderedBody.h"

namespace {

using namespace std::chrono_literals;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
// Map 1 of the packaged game data and three of its tasks (102 has three steps).
constexpr int32_t kMap = 1;
const std::vector<int32_t> kTasks = {101, 102, 103};

// ObjectDestroy of a network id, as the server sends it.
std::vector<uint8_t> DestroyFrame(uint32_t networkId) {
    std::vector<uint8_t> f{5, 0, 0, 0, 0x11};
    for (int i = 0; i < 4; ++i) f.push_back(uint8_t(networkId >> (8 * i)));
    return f;
}

class HostileServer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start({}, error)) << error;
        ASSERT_TRUE(client.Join(server.Port()));
        runner = server.RunnerId();
        map = server.MapId();
        own = *server.PlayerOf(server.Connections().at(0));
    }
    void TearDown() override { server.Stop(); }

    void Send(uint32_t object, const char* call, net::Values args) { ASSERT_TRUE(server.Send(object, call, args)); }
    static net::Values Config(uint8_t mode = 1) {
        return {mode,        int32_t{kMap}, int32_t{1},  int32_t{2}, int32_t{3},  true,        int32_t{30}, int32_t{3},
                int32_t{30}, int32_t{1},    int32_t{30}, int32_t{1}, int32_t{30}, int32_t{15}, int32_t{45}, 1.0f,
                0.75f,       1.0f,          uint8_t{2},  true,       false,       true,        false};
    }
    // The lobby with this client's player, then a round in play.
    void InGame(uint8_t mode = 1, uint8_t role = 2) {
        Send(runner, "OnConfigUpdated", Config(mode));
        Send(map, "OnMapId", {int32_t{kMap}});
        Send(own, "OnPlayerId", {uint8_t{1}, true});
        Send(runner, "OnStateUpdated", {uint8_t{0}, uint8_t{1}, Now(), uint64_t{0}, uint8_t{0}});
        Send(own, "OnPlayerState", {true, false, false, role});
        Send(runner, "OnRoundStarted", {Now()});
        Send(runner, "OnStateUpdated", {uint8_t{1}, uint8_t{2}, Now(), uint64_t{0}, uint8_t{0}});
        ASSERT_TRUE(client.Pump([&] {
            GameRunner* r = GameRunner::Current();
            return r && r->LocalPlayer() && r->CurrentState() == GameState::InGame;
        }));
    }
    GamePlayer* Local() { return GameRunner::Current() ? GameRunner::Current()->LocalPlayer() : nullptr; }
    HUDTasks& Tasks() { return *client.e.FindObjectOfType<HUDTasks>(true); }
    // The task list's lines that hold a task.
    size_t TaskLines() {
        size_t n = 0;
        for (auto& [id, ref] : Tasks().playerTaskEntries)
            if (HUDTaskEntry* entry = ref.Get(); entry && entry->task) ++n;
        return n;
    }
    // A later call of the same kind still applies: the refusal left the match running.
    void StillPlaying() {
        Send(own, "OnPlayerTeleported", {uint32_t{9}, net::Vector3{2, 0, 3}, net::Quaternion{0, 0, 0, 1}, true});
        ASSERT_TRUE(
            client.Pump([&] { return Local() && Local()->lastTeleport && Local()->lastTeleport->teleportId == 9; }));
        client.Frames(30);
    }
    uint64_t Now() const { return server.NetworkTime(); }

    testsupport::GameSceneClient client;
    standin::StandinMatchServer server;
    engine::LogCapture log;
    uint32_t runner = 0, map = 0, own = 0;
};

// Box2D aborts on a non-finite body position (release builds too): a teleport, a synced
// position and a murdered body's place that are not finite are refused with a log line.
TEST_F(HostileServer, NonFinitePositionsNeverReachThePhysics) {
    InGame();
    const engine::Vector3 before = Local()->Position();
    Send(own, "OnPlayerTeleported", {uint32_t{1}, net::Vector3{kNaN, 0, 0}, net::Quaternion{0, 0, 0, 1}, true});
    Send(own, "OnPlayerTeleported", {uint32_t{2}, net::Vector3{0, 0, 0}, net::Quaternion{kInf, 0, 0, 1}, true});
    ASSERT_TRUE(server.SetFields(own, {{1, net::Value(net::Vector3{kInf, 0, -kInf})}}));
    Send(own, "OnPlayerMurdered", {net::Vector3{kNaN, kNaN, kNaN}, uint8_t{0}, uint8_t{2}});
    ASSERT_TRUE(client.Pump([&] { return log.Contains("Refused OnPlayerMurdered"); }));
    client.Frames(30);
    EXPECT_TRUE(log.Contains("Refused OnPlayerTeleported from the match server: position (nan, 0, 0)"));
    EXPECT_TRUE(log.Contains("Refused OnPlayerTeleported from the match server: rotation"));
    EXPECT_TRUE(log.Contains("Refused FieldChange"));
    EXPECT_FALSE(Local()->lastTeleport.has_value());
    EXPECT_EQ(Local()->Position(), before);
    EXPECT_FALSE(Local()->isDead);
    EXPECT_TRUE(GameRunner::Current()->Bodies().empty()) << "no body at a NaN place";
    EXPECT_EQ(client.e.FindObjectOfType<LocalMurderedBody>(true), nullptr);
    StillPlaying();
}

// A configuration whose speed or vision modifier is not finite (or whose counts are absurd) is
// refused as a whole: the vision radius and the speed stay what they were.
TEST_F(HostileServer, AConfigurationWithABadModifierOrCountIsRefused) {
    InGame();
    struct Case {
        size_t index;
        net::Value value;
        const char* logged;
    };
    const Case cases[] = {{15, kInf, "speedModifier inf"},
                          {16, kNaN, "visionNormalModifier nan"},
                          {17, -kInf, "visionTurncloakModifier -inf"},
                          {2, kMinInt, "turncloakCount -2147483648"},
                          {4, kMinInt, "taskCount"},
                          {14, kMinInt, "voteDuration"},
                          {13, kMaxInt, "discussionDuration"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        net::Values cfg = Config();
        cfg[c.index] = c.value;
        Send(runner, "OnConfigUpdated", cfg);
        ASSERT_TRUE(client.Pump([&] { return log.Contains(c.logged); }));
        client.Frames(5);
        const GameRunnerSettings& s = GameRunner::Current()->settings;
        EXPECT_EQ(s.speedModifier, 1.0f);
        EXPECT_EQ(s.visionNormalModifier, 0.75f);
        EXPECT_EQ(s.turncloakCount, 1);
        EXPECT_EQ(s.voteDuration, 45);
    }
    StillPlaying();
}

// The task list held raw tasks that the player object freed; each way a task goes now takes its
// line with it, and the list keeps drawing.
TEST_F(HostileServer, TheServerDestroyingThePlayerAfterItsTasksLeavesNoLineBehind) {
    InGame();
    for (int32_t id : kTasks) Send(own, "OnTaskUpdated", {id, false});
    ASSERT_TRUE(client.Pump([&] { return TaskLines() == kTasks.size(); }));
    server.SendRaw(server.Connections().at(0), DestroyFrame(own));
    ASSERT_TRUE(client.Pump([&] { return Local() == nullptr && TaskLines() == 0; }));
    client.Frames(60);
}

TEST_F(HostileServer, ASecondJesterRoleAndANewRoundWithoutTheLobbyReplaceTheFakeTasksCleanly) {
    InGame(1, 8);  // a Jester: fake tasks at the move into play
    ASSERT_TRUE(client.Pump([&] { return TaskLines() > 0; }));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Send(own, "OnPlayerState", {true, false, false, uint8_t{8}});  // the role again
        if (round == 1)
            Send(runner, "OnRoundEnded", {false, std::vector<uint8_t>{1}, std::string("jester"), true, false});
        Send(runner, "OnStateUpdated", {uint8_t{1}, uint8_t{2}, Now(), uint64_t{0}, uint8_t{0}});
        ASSERT_TRUE(client.Pump([&] { return TaskLines() > 0; }));
        client.Frames(30);
        EXPECT_LE(TaskLines(), Local()->tasks.size()) << "one line per live task";
    }
}

TEST_F(HostileServer, ARemotePlayerWhoBecomesJesterAndIsDestroyedLeavesNoLineBehind) {
    InGame();
    const uint32_t remote = server.CreateServerPlayer();
    Send(remote, "OnPlayerId", {uint8_t{2}, false});
    Send(remote, "OnPlayerState", {false, false, false, uint8_t{8}});
    Send(runner, "OnStateUpdated", {uint8_t{1}, uint8_t{2}, Now(), uint64_t{0}, uint8_t{0}});
    ASSERT_TRUE(client.Pump([&] { return GameRunner::Current()->Players().size() == 2; }));
    client.Frames(10);
    server.SendRaw(server.Connections().at(0), DestroyFrame(remote));
    ASSERT_TRUE(client.Pump([&] { return GameRunner::Current()->Players().size() == 1; }));
    client.Frames(60);
    EXPECT_EQ(TaskLines(), Local()->tasks.size());
}

// Counts at the ends of int: the task bar, the meeting timer and the fishing level bar compute
// without overflow (the sanitizer build aborts on signed overflow).
TEST_F(HostileServer, ExtremeCountsOnTheWireMakeNoOverflow) {
    InGame();
    ASSERT_TRUE(server.SetFields(runner, {{0, net::Value(kMinInt)}, {1, net::Value(kMaxInt)}}));
    ASSERT_TRUE(client.Pump([&] { return GameRunner::Current()->networkObject.totalTasks() == kMinInt; }));
    client.Frames(10);
    // A meeting planned to end at the end of time.
    Send(runner, "OnStateUpdated", {uint8_t{2}, uint8_t{4}, Now(), std::numeric_limits<uint64_t>::max(), uint8_t{1}});
    ASSERT_TRUE(client.Pump([&] { return GameRunner::Current()->CurrentState() == GameState::MeetingEmergency; }));
    client.Frames(30);
    EXPECT_TRUE(client.e.FindObjectOfType<HUDMeetingTimer>(true) != nullptr);
    Send(runner, "OnStateUpdated", {uint8_t{4}, uint8_t{2}, Now(), uint64_t{0}, uint8_t{0}});
    // Fishing experience at both ends.
    Send(runner, "OnConfigUpdated", Config(4));
    for (int32_t xp : {kMaxInt, kMinInt, kMaxInt - 1, 0}) {
        Send(own, "OnFishingDataUpdated",
             {false, xp, kMinInt, std::vector<uint8_t>{}, std::vector<uint8_t>{}, std::vector<uint8_t>{}});
        ASSERT_TRUE(client.Pump([&] { return Local()->fishing.fishingExperience == std::max(0, xp); }));
        client.Frames(30);
        EXPECT_GE(Local()->fishing.fishingLevel, 1);
        EXPECT_EQ(Local()->fishing.fishingCredits, 0) << "a negative balance counts as none";
    }
    StillPlaying();
}

// Times far ahead on every call that carries one (10^16 ms, about 300,000 years, and the largest
// the wire holds): each is bounded where it enters, and the countdowns of the lobby, the kill,
// blind and meeting buttons, the sabotage line and the meeting timer draw from it with no
// float-to-int overflow (the sanitizer build aborts on one).
TEST_F(HostileServer, FarTimesOnEveryCallThatCarriesOneAreBoundedWhereTheyEnter) {
    InGame(1, 4);  // a Turncloak: kill, blind and sabotage buttons
    constexpr uint64_t kFarAhead = 10000000000000000ull;
    constexpr uint64_t kEnd = std::numeric_limits<uint64_t>::max();
    auto bounded = [&](uint64_t v) { return v != 0 && v <= Now() + ServerValueChecks::kMaxTimeAheadMs + 5000; };
    GameRunner* r = GameRunner::Current();
    for (uint64_t far : {kEnd, kFarAhead}) {
        SCOPED_TRACE(far);
        const uint64_t t = far == kEnd ? kEnd : Now() + far;
        Send(own, "OnCooldownsUpdated", {t, t, t, t, int32_t{1}});
        ASSERT_TRUE(client.Pump([&] { return Local()->cooldowns.meetingAvailableAt != 0; }));
        for (uint64_t v :
             {Local()->cooldowns.meetingAvailableAt, Local()->cooldowns.turncloakMurderAvailableAt,
              Local()->cooldowns.turncloakSabotageAvailableAt, Local()->cooldowns.turncloakBlindAvailableAt})
            EXPECT_TRUE(bounded(v)) << v;
        Send(map, "OnSabotageTriggered", {uint8_t{2}, t, t});
        LocalMapSabotage* sabotage = nullptr;
        ASSERT_TRUE(client.Pump([&] {
            auto it = r->LocalMap()->Sabotages().find(2);
            sabotage = it != r->LocalMap()->Sabotages().end() ? it->second.Get() : nullptr;
            return sabotage && sabotage->effectTriggersAt != 0;
        }));
        EXPECT_TRUE(bounded(sabotage->effectTriggersAt)) << sabotage->effectTriggersAt;
        EXPECT_TRUE(bounded(sabotage->cooldownEndsAt)) << sabotage->cooldownEndsAt;
        client.Frames(30);
        // A meeting that began and ends far ahead.
        Send(runner, "OnStateUpdated", {uint8_t{2}, uint8_t{4}, t, t, uint8_t{1}});
        ASSERT_TRUE(client.Pump([&] { return r->CurrentState() == GameState::MeetingEmergency; }));
        EXPECT_TRUE(bounded(r->StateStartedAt()) && bounded(r->StateEndsAt())) << r->StateEndsAt();
        client.Frames(30);
        // The lobby's countdown to a round that starts far ahead, and a round started there.
        Send(runner, "OnStateUpdated", {uint8_t{4}, uint8_t{1}, Now(), uint64_t{0}, uint8_t{0}});
        Send(runner, "OnRoundStarting", {t});
        ASSERT_TRUE(client.Pump([&] { return r->CurrentState() == GameState::Lobby && r->RoundStartingAt() != 0; }));
        EXPECT_TRUE(bounded(r->RoundStartingAt())) << r->RoundStartingAt();
        client.Frames(30);
        Send(runner, "OnRoundStarted", {t});
        ASSERT_TRUE(client.Pump([&] { return r->RoundStartedAt() != 0; }));
        EXPECT_TRUE(bounded(r->RoundStartedAt())) << r->RoundStartedAt();
        Send(runner, "OnStateUpdated", {uint8_t{1}, uint8_t{2}, Now(), uint64_t{0}, uint8_t{0}});
        ASSERT_TRUE(client.Pump([&] { return r->CurrentState() == GameState::InGame; }));
        client.Frames(30);
        // Fishing: a rod cast and a fish that stays hooked far ahead.
        Send(own, "OnFishingStateUpdated", {true, net::Vector3{1, 0, 1}, t});
        Send(own, "OnFishHooked", {uint8_t{1}, 1.0f, t});
        ASSERT_TRUE(client.Pump(
            [&] { return Local()->fishing.fishingRodCastedAt != 0 && Local()->fishing.hookedFishExpiresAt != 0; }));
        EXPECT_TRUE(bounded(Local()->fishing.fishingRodCastedAt)) << Local()->fishing.fishingRodCastedAt;
        EXPECT_TRUE(bounded(Local()->fishing.hookedFishExpiresAt)) << Local()->fishing.hookedFishExpiresAt;
        Send(own, "OnFishingStateUpdated", {false, net::Vector3{1, 0, 1}, uint64_t{0}});
        Send(own, "OnFishHooked", {uint8_t{0}, 0.0f, uint64_t{0}});
        Send(own, "OnCooldownsUpdated", {uint64_t{0}, uint64_t{0}, uint64_t{0}, uint64_t{0}, int32_t{1}});
        Send(runner, "OnRoundStarting", {uint64_t{0}});
        ASSERT_TRUE(client.Pump(
            [&] { return Local()->cooldowns.meetingAvailableAt == 0 && Local()->fishing.fishingRodCastedAt == 0; }));
        sabotage->effectTriggersAt = 0;
    }
    EXPECT_TRUE(log.Contains("Refused OnCooldownsUpdated from the match server: time"));
    StillPlaying();
}

}  // namespace
