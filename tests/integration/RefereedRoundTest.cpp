// A round played against the refereed stand-in match server: matchmaking through the gateway
// stand-in, the lobby filled by stand-in players, the leader's start, the role, an emergency
// meeting with votes and an ejection, the round's end, back in the lobby.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"

#include <string>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "frontend/FrontendPopups.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/PlayerEjectedCinematicWidget.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/console/DeveloperConsole.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/integration/HeadlessMatchmaking.h"
#include "tests/integration/RefereedServices.h"
#include "tests/support/BuildScreenshots.h"

namespace {

// GameState on the wire: Lobby 1, InGame 2.
constexpr uint8_t kLobby = 1, kInGame = 2, kMeetingEmergency = 4;

TEST(RefereedRound, MatchmakingLobbyStartRoleAndBackToTheLobby) {
    itest::RefereedServices services{CLIENT_SOURCE_DIR};
    standin::MatchRefereeHost::Options options;
    options.standins = 3;
    options.rules.requiredPlayers = 4;
    options.rules.meetingCooldown = 0;
    options.rules.discussionDuration = 0;
    std::string error;
    ASSERT_TRUE(services.Start(options, error)) << error;
    auto& host = services.host;
    engine::LogCapture log;
    // Before the client: its listeners below outlive nothing they touch.
    std::vector<GameVoteResultEvent> results;
    std::vector<bool> ends;
    ClientOptions o = itest::LoopbackOptions(services.backend.Domain(), services.GatewayAddress());
    o.development = true;
    itest::ClientUnderTest client(o, {}, itest::InstallOffscreenUi);
    ASSERT_TRUE(itest::MatchmakeIntoGameScene(client, error)) << error;

    auto local = [] { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; };
    ASSERT_TRUE(client.StepUntil([&] { return local() && local()->isLeader; }, std::chrono::seconds(60)))
        << "the first real player leads";
    ASSERT_TRUE(client.StepUntil([&] { return host.Players().size() == 4; }, std::chrono::seconds(30)));
    client.StepFrames(30);
    EXPECT_FALSE(log.Contains("Cosmetic don't found")) << "the stand-ins wear cosmetics of the game data";
    testsupport::WriteScreenshot("refereed_round_1_lobby");

    RaiseEvent(InputStartRoundEvent{});
    ASSERT_TRUE(client.StepUntil([&] { return uint8_t(GameRunner::Current()->CurrentState()) == kInGame; },
                                 std::chrono::seconds(60)));
    // The role the server gave is the one the client shows.
    const auto players = host.Players();
    ASSERT_TRUE(client.StepUntil([&] {
        const bool turncloak = players.at(local()->id).role & standin::MatchReferee::Turncloak;
        return local()->IsTurncloak() == turncloak && local()->role != GamePlayerRole::None;
    }));
    client.StepFrames(60);
    testsupport::WriteScreenshot("refereed_round_2_in_play");

    EventManager::Instance()->Subscribe<GameVoteResultEvent>(
        [&](const GameVoteResultEvent& e) { results.push_back(e); });
    EventManager::Instance()->Subscribe<GameRoundEndedEvent>([&](const GameRoundEndedEvent&) { ends.push_back(true); });
    RaiseEvent(InputCallMeetingEvent{});
    ASSERT_TRUE(client.StepUntil([&] { return uint8_t(GameRunner::Current()->CurrentState()) == kMeetingEmergency; },
                                 std::chrono::seconds(60)));
    client.StepFrames(60);
    testsupport::WriteScreenshot("refereed_round_3_meeting");
    // A crew member votes out the Turncloak; a Turncloak votes out a crew member.
    uint8_t target = 0;
    for (auto& [id, p] : players)
        if (id != local()->id && bool(p.role & standin::MatchReferee::Turncloak) != local()->IsTurncloak()) target = id;
    ASSERT_NE(target, 0);
    InputCastVoteEvent vote;
    vote.targetId = target;
    RaiseEvent(vote);
    ASSERT_TRUE(client.StepUntil([&] { return !results.empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(results[0].targetId, target) << "the stand-ins followed the vote";
    EXPECT_EQ(results[0].isTurncloak, !local()->IsTurncloak());
    client.StepFrames(60);
    testsupport::WriteScreenshot("refereed_round_4_vote_result");
    // The last Turncloak out ends the round; otherwise the console's restart does.
    if (local()->IsTurncloak()) EXPECT_EQ(console::DeveloperConsole::Of(client.Engine()).Execute("server-restart"), "");
    ASSERT_TRUE(client.StepUntil([&] { return !ends.empty(); }, std::chrono::seconds(60)));
    // The round's result screen is raised once the ejection has played.
    auto* result = client.Engine().FindObjectOfType<MatchVanillaResultWidget>(true);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(client.StepUntil([&] { return result->IsVisible(); }, std::chrono::seconds(30)))
        << "the result screen is raised after the round";
    // The client's frames run slower than the server's clock here, so the ejection may still be
    // playing over the result; the picture is taken once it has ended, as a player sees it.
    auto ejecting = [&] {
        for (auto* w : client.Engine().FindObjectsOfType<PlayerEjectedCinematicWidget>())
            if (w->IsVisible()) return true;
        return false;
    };
    ASSERT_TRUE(client.StepUntil([&] { return !ejecting(); }, std::chrono::seconds(60)));
    client.StepFrames(60);
    testsupport::WriteScreenshot("refereed_round_5_result");
    ASSERT_TRUE(client.StepUntil([&] { return uint8_t(GameRunner::Current()->CurrentState()) == kLobby; },
                                 std::chrono::seconds(60)));
    client.StepFrames(60);
    testsupport::WriteScreenshot("refereed_round_6_back_in_lobby");
    EXPECT_EQ(uint8_t(host.State()), kLobby);
}

}  // namespace
