#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "frontend/LoadingSpinnerWidget.h"
#include "hud/ConfigurationsSelector.h"
#include "hud/GameConfigurationDisplayWidget.h"
#include "hud/GameConfigurationWidget.h"
#include "match/GameRunnerEvents.h"
#include "match/GameRunnerNetworkObject.h"
#include "tests/hud/HudScreens.h"

namespace {

struct Lobby : hudtest::GameScreen {
    std::vector<net::Values> sent;
    GamePlayer* me = nullptr;
    GameConfigurationWidget* editor = nullptr;
    GameConfigurationDisplayWidget* display = nullptr;

    explicit Lobby(bool leader) : GameScreen({}, true) {
        me = match->AddPlayer(1, "Ann", true);
        me->isLeader = leader;
        match->AddPlayer(2, "Bob");
        Runner().networkObject.Attach(9, false, {}, {});
        Runner().networkObject.SetSender([this](uint8_t id, const net::Values& args) {
            if (GameRunnerNetworkObject::Schema()->FindCall(id)->name == "UpdateConfig") sent.push_back(args);
            return true;
        });
        State(GameState::Lobby);
        Configure(GameMode::Core);
        Frames(2);
        editor = Find<GameConfigurationWidget>();
        display = Find<GameConfigurationDisplayWidget>();
    }
    ConfigurationsSelector* Row(GameRunnerConfiguration type) {
        for (auto& s : editor->selectors)
            if (s->GetGameObject().ActiveSelf() && s->gameConfiguration.type == type) return s.Get();
        return nullptr;
    }
    // The value shown in the row titled with the setting's name, both as translated.
    std::string Shown(const std::string& setting) {
        const std::string title = TranslateOrKey(setting);
        for (auto& row : display->gameSettingDisplayEntries)
            if (row->GetGameObject().ActiveSelf() && row->gameSettingTitleText->GetText() == title)
                return row->gameSettingValueText->GetText();
        return "<no row>";
    }
};

TEST(MatchSettingsEditor, OnlyTheLeaderOpensItOutsideARound) {
    struct Case {
        bool leader;
        uint64_t startingAt, startedAt;
        bool opens;
    };
    for (const Case& c : std::vector<Case>{{true, 0, 0, true}, {false, 0, 0, false}, {true, 5, 0, false}, {true, 0, 7, false}}) {
        Lobby s(c.leader);
        s.Runner().data.roundStartingAt = c.startingAt;
        s.Runner().data.roundStartedAt = c.startedAt;
        s.editor->Show(false);
        s.Frames(30);
        EXPECT_EQ(s.editor->IsVisible(), c.opens) << c.leader << c.startingAt << c.startedAt;
        EXPECT_TRUE(s.sent.empty()) << "opening sends nothing, even for unmatched values";
    }
}

TEST(MatchSettingsEditor, AChoiceIsSentAndTheDisplayShowsTheEcho) {
    Lobby s(true);
    EXPECT_EQ(s.Shown("TurncloakCount"), TranslateOrKey("1"));
    s.editor->Show(false);
    s.Frames(30);
    int rows = 0;
    for (auto& sel : s.editor->selectors) rows += sel->GetGameObject().ActiveSelf();
    EXPECT_EQ(rows, 21) << "every core setting but the required players";
    std::string error;
    ASSERT_TRUE(s.Shot("settings_editor.png", &error)) << error;

    ConfigurationsSelector* count = s.Row(GameRunnerConfiguration::TurncloakCount);
    ASSERT_NE(count, nullptr);
    count->OnTriggerRightButton();
    ASSERT_EQ(s.sent.size(), 1u);
    EXPECT_EQ(s.sent[0].size(), 22u);
    EXPECT_EQ(s.sent[0][2], net::Value(int32_t{2})) << "the Turncloak count is the third argument";
    EXPECT_TRUE(s.editor->loadingWidget->IsVisible());
    EXPECT_EQ(s.Shown("TurncloakCount"), TranslateOrKey("1")) << "the display waits for the server";

    GameRunnerSettings echo = s.Runner().settings;
    echo.turncloakCount = 2;
    echo.sheriffRoleEnabled = true;
    s.Runner().OnConfigUpdated(echo);
    s.Frames(30);
    EXPECT_EQ(s.Shown("TurncloakCount"), TranslateOrKey("2"));
    EXPECT_EQ(s.Shown("SheriffRoleEnabled"), TranslateOrKey("yes"));
    EXPECT_EQ(s.Shown("RequiredPlayers"), "") << "a setting the panel does not copy shows no value";
    s.editor->Hide(false);
    s.Frames(30);
    ASSERT_TRUE(s.Shot("settings_display.png", &error)) << error;
}

TEST(MatchSettingsEditor, ArrowsWrapAndAPublicLobbySkipsLargeTurncloakCounts) {
    struct Case {
        bool privateLobby;
        bool right;
        int steps;
        std::vector<int32_t> counts;  // sent after each step, from 1
    };
    const std::vector<Case> cases = {
        {true, true, 3, {2, 3, 1}},
        {true, false, 2, {3, 2}},
        {false, true, 2, {2, 1}},
        {false, false, 2, {2, 1}},
    };
    for (const auto& c : cases) {
        Lobby s(true);
        s.Runner().data.isPrivateLobby = c.privateLobby;
        s.editor->Show(false);
        s.Frames(30);
        ConfigurationsSelector* count = s.Row(GameRunnerConfiguration::TurncloakCount);
        ASSERT_NE(count, nullptr);
        for (int i = 0; i < c.steps; ++i) c.right ? count->OnTriggerRightButton() : count->OnTriggerLeftButton();
        ASSERT_EQ(s.sent.size(), c.counts.size());
        for (size_t i = 0; i < c.counts.size(); ++i)
            EXPECT_EQ(s.sent[i][2], net::Value(c.counts[i])) << c.privateLobby << c.right << i;
    }
}

TEST(MatchSettingsEditor, ARoundStartCountdownClosesItAndDropsChoices) {
    Lobby s(true);
    s.editor->Show(false);
    s.Frames(30);
    ConfigurationsSelector* count = s.Row(GameRunnerConfiguration::TurncloakCount);
    GameRoundStartingEvent starting;
    RaiseEvent(starting);
    EXPECT_FALSE(s.editor->IsVisible());
    count->OnTriggerRightButton();
    EXPECT_TRUE(s.sent.empty());
}

TEST(MatchSettingsEditor, MatchmadePublicQueuesHideTheFirstAndLastRows) {
    struct Case {
        std::optional<std::string> queue;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, true}, {"private", true}, {"casual", false}}) {
        Lobby s(true);
        s.Runner().data.matchmadeQueue = c.queue;
        s.editor->Show(false);
        s.Frames(30);
        for (size_t k : {size_t{0}, size_t{19}, size_t{20}})
            EXPECT_EQ(s.editor->selectors[k]->GetGameObject().ActiveSelf(), c.shown) << k;
        EXPECT_TRUE(s.editor->selectors[1]->GetGameObject().ActiveSelf());
    }
}

}  // namespace

namespace {

TEST(ShowOnLobby, TheEditButtonFollowsTheLobbyState) {
    Lobby l(true);
    engine::Transform* edit = l.e.FindObjectOfType<GameConfigurationDisplayWidget>(true)
                                  ->GetTransform()
                                  .Parent()
                                  ->Find("EditSettingsButton");
    ASSERT_NE(edit, nullptr);
    struct Step {
        GameState to;
        bool active;
    };
    // Out of the lobby it hides; a change between two other states leaves it; back in the lobby it shows.
    for (const Step& s : std::vector<Step>{{GameState::Lobby, true},
                                           {GameState::InGame, false},
                                           {GameState::MeetingEmergency, false},
                                           {GameState::InGame, false},
                                           {GameState::Lobby, true}}) {
        l.State(s.to);
        EXPECT_EQ(edit->GetGameObject().ActiveSelf(), s.active) << static_cast<int>(s.to);
    }
    l.State(GameState::InGame);
    edit->GetGameObject().SetActive(true);
    l.State(GameState::MeetingReport);
    l.State(GameState::InGame);
    EXPECT_TRUE(edit->GetGameObject().ActiveSelf()) << "changes away from other states leave it as it is";
}

}  // namespace
