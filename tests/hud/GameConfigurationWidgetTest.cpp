/*
 * Drives the match settings panel against a recorded network link. A scene with one leader, a
 * loading spinner and the settings widget is built, the edited settings are sent with
 * SendConfigurationsRPC, and the captured call is compared value by value. The spinner ties the
 * two tests together: it appears once the call has gone out and goes when the settings event comes
 * back, and it stays hidden when the send fails. Connect has to run before the send, since it
 * attaches the network object and installs the sender that does the recording.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/localization/LocalizationService.h"
#include "hud/GameConfigurationWidget.h"
#include "hud/LoadingSpinnerWidget.h"
#include "match/GameRunnerEvents.h"
#include "match/GameRunnerNetworkObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudMatchFixture.h"

namespace {

// The match is built from a reference to the engine, so e has to stay declared ahead of it.
struct SettingsScene {
    engine::Engine e;
    hudtest::Match match{e};
    GameConfigurationWidget* widget = nullptr;
    LoadingSpinnerWidget* spinner = nullptr;
    std::vector<std::pair<std::string, net::Values>> sent;

    SettingsScene() {
        match.AddPlayer(1, "Ann", true)->isLeader = true;
        e.Build([&] {
            engine::GameObject* s = e.CreateObject("LoadingSpinner");
            s->AddComponent<ui::RectTransform>();
            spinner = s->AddComponent<LoadingSpinnerWidget>();
            engine::GameObject* w = e.CreateObject("GameConfiguration");
            w->AddComponent<ui::RectTransform>();
            widget = w->AddComponent<GameConfigurationWidget>();
            widget->loadingWidget = spinner;
        });
        e.Step(0.02f);
    }
    // The sender captures this, so the scene must not be moved or copied once connected. It looks
    // the call's id up in the schema so that the test can compare names, and returns true to
    // report the call as sent.
    void Connect() {
        match.runner->networkObject.Attach(9, false, {}, {});
        match.runner->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
            sent.emplace_back(GameRunnerNetworkObject::Schema()->FindCall(id)->name, args);
            return true;
        });
    }
};

TEST(GameConfigurationWidget, SendsTheTwentyTwoSettingsInWireOrderThenWaits) {
    SettingsScene s;
    s.Connect();
    s.widget->Show(false);
    GameRunnerSettings& c = s.widget->currentConfigurations;
    c.mode = GameMode::HideAndSeek;
    c.mapId = 3;
    c.turncloakCount = 2;
    c.requiredPlayers = 99;  // not sent
    c.taskCount = 5;
    c.shouldConfirmVoteResult = false;
    c.murderCooldown = 20;
    c.murderDistance = 2;
    c.sabotageCooldown = 25;
    c.blindLimit = 3;
    c.blindCooldown = 35;
    c.meetingLimit = 4;
    c.meetingCooldown = 40;
    c.discussionDuration = 10;
    c.voteDuration = 60;
    c.speedModifier = 1.25f;
    c.visionNormalModifier = 0.5f;
    c.visionTurncloakModifier = 1.5f;
    c.taskProgressType = TaskProgressType::Meeting;
    c.shouldRevealTasks = false;
    c.isAnonymousVote = true;
    c.jesterRoleEnabled = true;
    c.sheriffRoleEnabled = false;
    s.widget->SendConfigurationsRPC();

    ASSERT_EQ(s.sent.size(), 1u);
    EXPECT_EQ(s.sent[0].first, "UpdateConfig");
    // The enums travel as one byte: HideAndSeek is 2 and TaskProgressType::Meeting is 3. The 99 of
    // requiredPlayers is absent, so the task count 5 directly follows the turncloak count 2.
    const net::Values expected = {uint8_t{2},  int32_t{3},  int32_t{2}, int32_t{5},  false,      int32_t{20},
                                  int32_t{2},  int32_t{25}, int32_t{3}, int32_t{35}, int32_t{4}, int32_t{40},
                                  int32_t{10}, int32_t{60}, 1.25f,      0.5f,        1.5f,       uint8_t{3},
                                  false,       true,        true,       false};
    ASSERT_EQ(s.sent[0].second.size(), 22u);
    EXPECT_EQ(s.sent[0].second, expected);
    EXPECT_TRUE(s.spinner->IsVisible());
    EXPECT_EQ(s.spinner->message, LocalizationService::Instance()->Translate("loading"));
    EXPECT_FALSE(s.spinner->cancelButtonActive);

    GameConfigUpdatedEvent echo;
    EventManager::Instance()->Trigger(echo);
    EXPECT_FALSE(s.spinner->IsVisible()) << "the server's echo ends the wait";
}

TEST(GameConfigurationWidget, UnsentSettingsShowNoSpinner) {
    SettingsScene s;  // not connected
    s.widget->Show(false);
    // The capture has to exist before the send, or the message would be logged unseen.
    engine::LogCapture cap;
    s.widget->SendConfigurationsRPC();
    EXPECT_FALSE(s.spinner->IsVisible());
    EXPECT_TRUE(cap.Contains("Unable to send the match settings"));
}

}  // namespace
