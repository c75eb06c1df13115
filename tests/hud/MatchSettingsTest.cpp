/*
 * Exercises the lobby's match settings panel and the summary beside it, checking which settings
 * calls go out and what both widgets show when settings come back. Each test builds a Lobby, whose
 * sender records outgoing UpdateConfig arguments, and then plays the server itself by passing a
 * GameRunnerSettings to OnConfigUpdated. A choice thus travels from an arrow to a recorded call,
 * and reaches the summary only through the echoed settings. Widgets need frames to settle, so most
 * steps run some before checking. The last test covers the button that leads to editing, which
 * follows the game state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "hud/LoadingSpinnerWidget.h"
#include "hud/ConfigurationsSelector.h"
#include "hud/GameConfigurationDisplayWidget.h"
#include "hud/GameConfigurationWidget.h"
#include "match/GameRunnerEvents.h"
#include "online/LiveServiceEvents.h"
#include "match/GameRunnerNetworkObject.h"
#include "tests/hud/HudScreens.h"
#include "tests/hud/HudWindowInput.h"

namespace {

// A lobby screen with two players, where player 1 is the local one. The sent list keeps one entry
// per UpdateConfig call, oldest first, so tests can count calls and read arguments by position.
struct Lobby : hudtest::GameScreen {
    std::vector<net::Values> sent;
    GamePlayer* me = nullptr;
    GameConfigurationWidget* editor = nullptr;
    GameConfigurationDisplayWidget* display = nullptr;

    // The network object and its sender are in place before the state and mode are set, so a
    // settings call made during setup would land in sent too. The widgets are looked up last,
    // after two frames.
    explicit Lobby(bool leader) : GameScreen({}, true) {
        me = match->AddPlayer(1, "Ann", true);
        me->isLeader = leader;
        match->AddPlayer(2, "Bob");
        Runner().networkObject.Attach(9, false, {}, {});
        // The lambda captures this, so a Lobby must stay where it was built. Every call is
        // reported as sent, but only UpdateConfig is recorded, which keeps other traffic out of
        // the counts.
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
        // Inactive selectors are skipped, so a null result can mean the row exists but is hidden.
        // Tests call this after Show and some frames.
        for (auto& s : editor->selectors)
            if (s->GetGameObject().ActiveSelf() && s->gameConfiguration.type == type) return s.Get();
        return nullptr;
    }
    // The value shown in the row titled with the setting's name, both as translated.
    std::string Shown(const std::string& setting) {
        // A missing row gives "<no row>" while a row without a value gives an empty string, and
        // the tests rely on telling the two apart.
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
    // Only the first case opens: a leader with both round times at zero. Each other case breaks
    // one condition, so a failure points at the check concerned.
    for (const Case& c :
         std::vector<Case>{{true, 0, 0, true}, {false, 0, 0, false}, {true, 5, 0, false}, {true, 0, 7, false}}) {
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
    // ActiveSelf adds 0 or 1, so hidden selectors do not count.
    for (auto& sel : s.editor->selectors) rows += sel->GetGameObject().ActiveSelf();
    EXPECT_EQ(rows, 21) << "every core setting the panel copies";
    std::string error;
    ASSERT_TRUE(s.Shot("settings_editor.png", &error)) << error;

    ConfigurationsSelector* count = s.Row(GameRunnerConfiguration::TurncloakCount);
    ASSERT_NE(count, nullptr);
    count->OnTriggerRightButton();
    ASSERT_EQ(s.sent.size(), 1u);
    // One click sends the whole configuration, not just the changed setting. Inserting an argument
    // shifts the positions the tests use.
    EXPECT_EQ(s.sent[0].size(), 22u);
    EXPECT_EQ(s.sent[0][2], net::Value(int32_t{2})) << "the Turncloak count is the third argument";
    EXPECT_TRUE(s.editor->loadingWidget->IsVisible());
    EXPECT_EQ(s.Shown("TurncloakCount"), TranslateOrKey("1")) << "the display waits for the server";

    // Starting from the current settings leaves other fields alone. No arrow touched the sheriff
    // role, so its "yes" below can only come from the echo.
    GameRunnerSettings echo = s.Runner().settings;
    echo.turncloakCount = 2;
    echo.sheriffRoleEnabled = true;
    s.Runner().OnConfigUpdated(echo);
    s.Frames(30);
    EXPECT_EQ(s.Shown("TurncloakCount"), TranslateOrKey("2"));
    EXPECT_EQ(s.Shown("SheriffRoleEnabled"), TranslateOrKey("yes"));
    EXPECT_EQ(s.Shown("RequiredPlayers"), "<no row>") << "a setting the panel does not copy has no row";
    s.editor->Hide(false);
    s.Frames(30);
    ASSERT_TRUE(s.Shot("settings_display.png", &error)) << error;
}

// The values a runner holds before the server's first settings, as the match server starts.
GameRunnerSettings ServerStart() {
    // Fields not set here keep the struct's defaults. Other tests depend on some numbers: one step
    // right takes murderDistance from 3 to 4 and taskCount from 4 to 5.
    GameRunnerSettings s;
    s.mode = GameMode::Core;
    s.mapId = 1;
    s.turncloakCount = 1;
    s.requiredPlayers = 6;
    s.taskCount = 4;
    s.shouldConfirmVoteResult = true;
    s.murderCooldown = 30;
    s.murderDistance = 3;
    s.sabotageCooldown = 30;
    s.blindLimit = 1;
    s.blindCooldown = 30;
    s.meetingLimit = 1;
    s.meetingCooldown = 30;
    s.discussionDuration = 15;
    s.voteDuration = 45;
    s.speedModifier = 1.0f;
    s.visionNormalModifier = 0.75f;
    s.visionTurncloakModifier = 1.0f;
    s.taskProgressType = TaskProgressType::RealTime;
    s.shouldRevealTasks = true;
    return s;
}

TEST(MatchSettingsDisplay, EveryRowShowsTheValuesTheServerStartsWith) {
    Lobby s(false);
    s.Runner().OnConfigUpdated(ServerStart());
    s.Frames(2);
    int rows = 0;
    for (auto& row : s.display->gameSettingDisplayEntries) {
        if (!row->GetGameObject().ActiveSelf()) continue;
        ++rows;
        // An empty text is what the summary shows for a value that matches no option, so this
        // catches a starting value missing from the option lists.
        EXPECT_FALSE(row->gameSettingValueText->GetText().empty()) << row->gameSettingTitleText->GetText();
    }
    EXPECT_GE(rows, 21);
    for (const char* setting : {"TaskCount", "MurderCooldown", "MurderDistance", "BlindCooldown", "VoteDuration"})
        EXPECT_NE(s.Shown(setting), "<no row>") << setting;
}

// The leader clicks an arrow; the server echoes what it took, as the stand-in referee does
// (whole numbers for whole-number settings): one send per click, the spinner goes, the panel
// and the summary show the new value, and an echo that matches no option sends nothing.
TEST(MatchSettingsDisplay, ItsButtonFoldsTheSummaryAwayAndBack) {
    Lobby s(false);
    hudtest::WindowInput mouse(s.e);
    mouse.Frames(5);
    // The button is found under the summary's parent, not the summary itself, and has to stay
    // clickable while the summary is folded.
    engine::Transform* button = s.display->GetTransform().Parent()->Find("ToggleSettingsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(s.display->IsVisible());
    ASSERT_FALSE(s.display->gameSettingDisplayEntries.empty());
    engine::GameObject& firstRow = s.display->gameSettingDisplayEntries[0]->GetGameObject();
    ASSERT_TRUE(firstRow.ActiveInHierarchy());
    // The summary starts open, so three clicks fold, unfold and fold it. Ending folded matters, as
    // the settings update below must arrive in that state.
    for (bool shown : {false, true, false}) {
        mouse.Click(*button);
        mouse.Frames(30);
        EXPECT_EQ(s.display->IsVisible(), shown);
        EXPECT_EQ(firstRow.ActiveInHierarchy(), shown) << "the rows go with the summary";
    }
    // The server's next settings redraw the rows without unfolding the summary.
    s.Runner().OnConfigUpdated(ServerStart());
    mouse.Frames(5);
    EXPECT_FALSE(firstRow.ActiveInHierarchy());
    mouse.Click(*button);
    mouse.Frames(30);
    EXPECT_TRUE(firstRow.ActiveInHierarchy());
    EXPECT_FALSE(s.Shown("TurncloakCount").empty());
}

TEST(MatchSettingsEditor, OneClickOneSendAndTheEchoEndsTheWait) {
    Lobby s(true);
    // Settings that match the options are loaded before the panel opens, so the first recorded
    // call comes from a click.
    s.Runner().OnConfigUpdated(ServerStart());
    hudtest::WindowInput mouse(s.e);
    s.editor->Show(false);
    mouse.Frames(30);
    ASSERT_TRUE(s.sent.empty());
    // The arg field is the zero-based position in the UpdateConfig arguments, and sentValue is one
    // option above the ServerStart value.
    struct Case {
        GameRunnerConfiguration type;
        const char* setting;
        size_t arg;
        net::Value sentValue;
    };
    const std::vector<Case> cases = {
        {GameRunnerConfiguration::MurderDistance, "MurderDistance", 6, net::Value(int32_t{4})},
        {GameRunnerConfiguration::TaskCount, "TaskCount", 3, net::Value(int32_t{5})},
    };
    for (const Case& c : cases) {
        ConfigurationsSelector* row = s.Row(c.type);
        ASSERT_NE(row, nullptr) << c.setting;
        const size_t before = s.sent.size();
        mouse.Click(*row->GetTransform().Find("RightButton"));
        ASSERT_EQ(s.sent.size(), before + 1) << c.setting;
        // The comparison covers the held type as well as the number, so a float 4 would not equal
        // the int32_t 4 expected here.
        EXPECT_EQ(s.sent.back()[c.arg], c.sentValue) << c.setting;
        EXPECT_TRUE(s.editor->loadingWidget->IsVisible());

        // Copying the runner's settings carries the first case's murderDistance of 4 into the
        // second echo, as a server would keep it.
        GameRunnerSettings echo = s.Runner().settings;
        if (c.type == GameRunnerConfiguration::MurderDistance) echo.murderDistance = std::get<int32_t>(c.sentValue);
        if (c.type == GameRunnerConfiguration::TaskCount) echo.taskCount = std::get<int32_t>(c.sentValue);
        s.Runner().OnConfigUpdated(echo);
        // Sixty frames give the panel time to react, so a reply to the echo would show up as an
        // extra send.
        mouse.Frames(60);
        EXPECT_EQ(s.sent.size(), before + 1) << c.setting << ": the echo sends nothing back";
        EXPECT_FALSE(s.editor->loadingWidget->IsVisible()) << c.setting;
        EXPECT_EQ(row->valueText->GetText(), s.Shown(c.setting)) << c.setting;
        EXPECT_FALSE(s.Shown(c.setting).empty()) << c.setting;
    }

    // A value no option holds: shown as the first option, nothing sent, no spinner left.
    const size_t before = s.sent.size();
    GameRunnerSettings odd = s.Runner().settings;
    odd.murderDistance = 7;
    s.Runner().OnConfigUpdated(odd);
    mouse.Frames(60);
    EXPECT_EQ(s.sent.size(), before);
    EXPECT_FALSE(s.editor->loadingWidget->IsVisible());
    // The empty string rather than "<no row>" shows that the summary's row is still active, only
    // without a value.
    EXPECT_EQ(s.Shown("MurderDistance"), "");
    // The front end's connection events are not the panel's wait.
    LiveServiceDisconnectedEvent lost;
    RaiseEvent(lost);
    mouse.Frames(5);
    EXPECT_FALSE(s.editor->loadingWidget->IsVisible());
    std::string error;
    ASSERT_TRUE(s.Shot("settings_editor_after_echo.png", &error)) << error;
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
        // Public lobbies pass over 3, so from 1 both directions give 2 and then 1. In a private
        // lobby, right gives 2, 3, 1 and left gives 3, 2.
        s.Runner().data.isPrivateLobby = c.privateLobby;
        s.editor->Show(false);
        s.Frames(30);
        ConfigurationsSelector* count = s.Row(GameRunnerConfiguration::TurncloakCount);
        ASSERT_NE(count, nullptr);
        // No echo arrives between steps, so each click has to move on from the panel's own last
        // choice rather than from the runner's settings.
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
    // The row is fetched while the panel is open, because Row ignores inactive selectors.
    ConfigurationsSelector* count = s.Row(GameRunnerConfiguration::TurncloakCount);
    GameRoundStartingEvent starting;
    RaiseEvent(starting);
    // No frames run after the event, so the panel has to close at once.
    EXPECT_FALSE(s.editor->IsVisible());
    // The handler is called directly to prove that a late choice is dropped even if it still
    // reaches the row.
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
        // These are positions in the selector list, the first and the last two of 21, so
        // reordering the rows means updating them. Row 1 is checked as well, to show that the rest
        // of the list stays.
        for (size_t k : {size_t{0}, size_t{19}, size_t{20}})
            EXPECT_EQ(s.editor->selectors[k]->GetGameObject().ActiveSelf(), c.shown) << k;
        EXPECT_TRUE(s.editor->selectors[1]->GetGameObject().ActiveSelf());
    }
}

}  // namespace

namespace {

TEST(ShowOnLobby, TheEditButtonFollowsTheLobbyState) {
    Lobby l(true);
    engine::Transform* edit =
        l.e.FindObjectOfType<GameConfigurationDisplayWidget>(true)->GetTransform().Parent()->Find("EditSettingsButton");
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
    // The button is forced on outside the lobby because the false results above would also pass if
    // every non-lobby state hid it. Staying on through the next two changes shows that only
    // leaving the lobby does.
    edit->GetGameObject().SetActive(true);
    l.State(GameState::MeetingReport);
    l.State(GameState::InGame);
    EXPECT_TRUE(edit->GetGameObject().ActiveSelf()) << "changes away from other states leave it as it is";
}

}  // namespace
