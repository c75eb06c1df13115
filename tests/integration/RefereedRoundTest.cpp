// A round played against the refereed stand-in match server: matchmaking through the gateway
// stand-in, the lobby filled by stand-in players, the leader's start, the role, and the round
// ended by the console's restart command, back in the lobby.
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "frontend/FrontendPopups.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "ui/PopupEvents.h"

namespace {

// GameState on the wire: Lobby 1, InGame 2.
constexpr uint8_t kLobby = 1, kInGame = 2;

TEST(RefereedRound, MatchmakingLobbyStartRoleAndBackToTheLobby) {
  standin::BackendStandIn backend;
  ASSERT_TRUE(backend.Start());
  standin::MatchRefereeHost host;
  standin::MatchRefereeHost::Options options;
  options.standins = 3;
  options.rules.requiredPlayers = 4;
  options.gameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
  std::string error;
  ASSERT_TRUE(host.Start(options, error)) << error;
  testsupport::NodeStandin gateway("server.js",
                                   {"--match-port", std::to_string(host.Server().Port()), "--match-version", "1.0.0"});
  ASSERT_TRUE(gateway.Started());
  ClientOptions o = itest::LoopbackOptions(backend.Domain(), gateway.HttpBase() + "/gateway/");
  o.development = true;
  itest::ClientUnderTest client(o, {}, [](engine::Engine& e) {
    render::RenderSettings settings;
    settings.windowIfAvailable = false;
    ui::UISystem::Install(e, settings);
  });
  ASSERT_TRUE(client.ReachScene(App::kMainMenuScene, std::chrono::seconds(60))) << "stuck at " << client.SettledScene();
  client.StepFrames(10);

  ShowPopupEvent play;
  play.popupType = PopupType::MatchmakingOptions;
  RaiseEvent(play);
  client.StepFrames(20);
  auto* popup = client.Engine().FindObjectOfType<SearchMatchmakingPopup>(true);
  ASSERT_NE(popup, nullptr);
  popup->OnTriggerMatchmaking();
  ASSERT_TRUE(client.ReachScene("GameScene", std::chrono::seconds(60))) << "stuck at " << client.SettledScene();

  auto local = [] { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; };
  ASSERT_TRUE(client.StepUntil([&] { return local() && local()->isLeader; }, std::chrono::seconds(60)))
      << "the first real player leads";
  ASSERT_TRUE(client.StepUntil([&] { return host.Players().size() == 4; }, std::chrono::seconds(30)));
  client.StepFrames(30);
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

  EXPECT_EQ(console::DeveloperConsole::Of(client.Engine()).Execute("server-restart"), "");
  ASSERT_TRUE(client.StepUntil([&] { return uint8_t(GameRunner::Current()->CurrentState()) == kLobby; },
                               std::chrono::seconds(60)));
  client.StepFrames(60);
  testsupport::WriteScreenshot("refereed_round_3_back_in_lobby");
  EXPECT_EQ(uint8_t(host.State()), kLobby);
}

}  // namespace
