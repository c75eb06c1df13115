// Leaving a running round as a person does it: from the main menu's play button into a core
// lobby with stand-in players, the round started by the START button, then Escape opens the
// match's settings, its exit button asks, the confirmation leaves: the client is back in the
// main menu with its match client gone, and the referee sees the player leave. Screenshots of
// each stage go to the build's screenshots/.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/TransformExtensions.h"
#include "frontend/MainScreen.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "hud/GameSettingsWidget.h"
#include "hud/HUDStateLobbyWidget.h"
#include "match/GameClient.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "tests/integration/MenuPerson.h"
#include "tests/integration/RefereedServices.h"
#include "ui/ConfirmationPopup.h"

namespace {

using namespace std::chrono_literals;

GamePlayer* Local() { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; }

TEST(LeaveRunningRound, EscapeSettingsExitAndConfirmLeaveForTheMainMenu) {
    itest::RefereedServices services(CLIENT_SOURCE_DIR);
    standin::MatchRefereeHost::Options options;
    options.rules.requiredPlayers = 4;
    options.standins = 3;
    // Nobody is murdered or meets while the person leaves.
    options.rules.murderCooldown = 120;
    options.rules.meetingLimit = 0;
    std::string error;
    ASSERT_TRUE(services.Start(options, error)) << error;
    itest::MenuPerson person(services.backend.Domain(), services.GatewayAddress(), "leave_round_");
    ASSERT_TRUE(person.ReachMainMenu(error)) << error;

    // Play, then the public matchmaking option.
    auto* main = person.Find<MainScreen>();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(person.ClickNamed(main->GetGameObject(), "PlayButton"));
    SearchMatchmakingPopup* popup = nullptr;
    ASSERT_TRUE(person.RunUntil([&] { return (popup = person.Shown<SearchMatchmakingPopup>()) != nullptr; }, 10s));
    person.RunFor(500ms);
    ASSERT_TRUE(person.ClickNamed(popup->GetGameObject(), "MatchmakingOption"));
    ASSERT_TRUE(person.RunUntil(
        [&] {
            return person.Client().SettledScene() == "GameScene" && Local() &&
                   services.host.Players().count(Local()->id);
        },
        60s))
        << "stuck at " << person.Client().SettledScene();
    const uint8_t id = Local()->id;
    ASSERT_TRUE(person.RunUntil([&] { return services.host.Players().size() == 4u; }, 30s)) << "the stand-ins join";
    person.RunFor(500ms);

    auto* lobby = person.Find<HUDStateLobbyWidget>();
    ASSERT_TRUE(lobby && lobby->startButton);
    person.Click(lobby->startButton->GetGameObject());
    ASSERT_TRUE(person.RunUntil([] { return GameRunner::Current()->CurrentState() == GameState::InGame; }, 30s));
    ASSERT_TRUE(person.RunUntil([&] { return services.host.State() == standin::MatchReferee::State::InGame; }, 10s));
    person.RunFor(6000ms);
    person.Shoot("1_round");

    // Escape: the settings over the round.
    auto* settings = person.Find<GameSettingsWidget>();
    ASSERT_NE(settings, nullptr);
    person.TapKey("Escape");
    ASSERT_TRUE(person.RunUntil([&] { return settings->IsVisible(); }, 5s)) << "Escape opens the settings";
    person.RunFor(400ms);
    person.Shoot("2_settings");
    ASSERT_TRUE(person.ClickNamed(settings->GetGameObject(), "ExitButton"));
    ConfirmationPopup* confirm = nullptr;
    ASSERT_TRUE(person.RunUntil([&] { return (confirm = person.Shown<ConfirmationPopup>()) != nullptr; }, 5s))
        << "the exit asks first";
    person.RunFor(400ms);
    person.Shoot("3_confirmation");
    EXPECT_EQ(services.host.State(), standin::MatchReferee::State::InGame) << "asking leaves nothing yet";
    ASSERT_TRUE(person.ClickNamed(confirm->GetGameObject(), "ConfirmButton"));

    ASSERT_TRUE(person.RunUntil([&] { return person.Client().SettledScene() == App::kMainMenuScene; }, 30s))
        << "stuck at " << person.Client().SettledScene();
    EXPECT_FALSE(GameRunner::Exists()) << "the match is gone";
    GameClient* client = GameClient::Instance();
    EXPECT_TRUE(!client || !client->Client()) << "the match client is disposed";
    ASSERT_TRUE(person.RunUntil([&] { return !services.host.Players().count(id); }, 15s))
        << "the referee saw the leave";
    person.RunFor(1000ms);
    person.Shoot("4_main_menu");
    auto* back = person.Find<MainScreen>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsVisible());
}

}  // namespace
