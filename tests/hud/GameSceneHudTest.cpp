// The game scene's HUD: each panel shows for its match state, with what the player should see.
#include <gtest/gtest.h>

#include <string>

#include "hud/HUDBlindButton.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDKillButton.h"
#include "hud/HUDMinimap.h"
#include "hud/HUDReportButton.h"
#include "hud/HUDSabotageButton.h"
#include "hud/HUDStateInGameWidget.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "hud/HUDStateMeetingVoteWidget.h"
#include "core/localization/LocalizationService.h"
#include "hud/HUDUseButton.h"
#include "match/audio/AudioEventsController.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"

namespace {

using hudtest::GameScreen;

struct Panels {
    bool lobby, inGame, meeting;
};

// Reads the three state panels in one go, so a test can compare the whole set and notice a panel
// left open beside the right one.
Panels Visible(GameScreen& s) {
    return {s.Find<HUDStateLobbyWidget>()->IsVisible(), s.Find<HUDStateInGameWidget>()->IsVisible(),
            s.Find<HUDStateMeetingWidget>()->IsVisible()};
}

// Adds players with ids from 1 up; id 1 is Ann, the local player. Each gets a colour of its own
// derived from the id: id 1 has red 0.27 and blue 0.83, id 6 has red 0.62 and blue 0.48. Red would
// pass 1 from id 12 on.
void Crew(GameScreen& s, int players) {
    for (uint8_t id = 1; id <= players; ++id) {
        GamePlayer* p = s.match->AddPlayer(id, id == 1 ? "Ann" : "P" + std::to_string(id), id == 1);
        p->role = GamePlayerRole::Crewmate;
        p->looks.color = engine::Color{0.2f + 0.07f * id, 0.5f, 0.9f - 0.07f * id, 1};
    }
}

// The panels are checked through a chain of states on a single scene, so each step also proves
// that the panel of the previous state was hidden again.
TEST(GameSceneHud, TheSceneHoldsEachPanelAndTheMeetingAudioEvents) {
    GameScreen s;
    ASSERT_NE(s.Find<HUDStateLobbyWidget>(), nullptr);
    ASSERT_NE(s.Find<HUDStateInGameWidget>(), nullptr);
    ASSERT_NE(s.Find<HUDStateMeetingWidget>(), nullptr);
    ASSERT_NE(s.Find<HUDChatInput>(), nullptr);
    ASSERT_NE(s.Find<HUDMinimap>(), nullptr);
    EXPECT_NE(s.Find<AudioEventsController>(), nullptr);
    s.Frames(2);
    auto v = Visible(s);
    EXPECT_FALSE(v.lobby || v.inGame || v.meeting) << "before the first state nothing shows";

    struct Case {
        GameState state;
        Panels expected;
    };
    // Order matters here. The two meeting states follow each other, so the meeting panel has to
    // stay up between them, and the last two rows return to play and to the lobby after a meeting.
    const Case cases[] = {
        {GameState::Lobby, {true, false, false}},         {GameState::InGame, {false, true, false}},
        {GameState::MeetingReport, {false, false, true}}, {GameState::MeetingEmergency, {false, false, true}},
        {GameState::InGame, {false, true, false}},        {GameState::Lobby, {true, false, false}},
    };
    Crew(s, 4);
    s.Configure();
    for (const auto& c : cases) {
        s.State(c.state);
        // Twenty frames let the old panel finish hiding and the new one finish showing before both
        // are read.
        s.Frames(20);
        v = Visible(s);
        EXPECT_EQ(v.lobby, c.expected.lobby) << static_cast<int>(c.state);
        EXPECT_EQ(v.inGame, c.expected.inGame) << static_cast<int>(c.state);
        EXPECT_EQ(v.meeting, c.expected.meeting) << static_cast<int>(c.state);
    }
}

TEST(GameSceneHud, LobbyScreenshot) {
    GameScreen s;
    Crew(s, 3);
    // Leadership and the required count are set before Configure and the lobby state, so the panel
    // first shows with them in place. Three players against four required is what brings up the
    // notice that more are needed.
    s.Runner().LocalPlayer()->isLeader = true;
    s.Runner().settings.requiredPlayers = 4;
    s.Configure();
    s.Runner().OnShareCodeUpdated("K7Q2ZP");
    s.State(GameState::Lobby);
    s.Frames(30);
    auto* lobby = s.Find<HUDStateLobbyWidget>();
    EXPECT_EQ(lobby->countLabel->GetText(), "3/12");
    EXPECT_TRUE(lobby->needMoreComponent->IsVisible());
    EXPECT_TRUE(lobby->searchingPlayerIcon->ActiveSelf()) << "a public lobby searches";
    EXPECT_TRUE(lobby->startControl->IsVisible()) << "the leader starts";
    EXPECT_FALSE(lobby->waitingLabel->ActiveSelf());
    EXPECT_EQ(lobby->shareCodeLabel->GetText(), "K7Q2ZP");
    std::string error;
    ASSERT_TRUE(s.Shot("game_lobby.png", &error)) << error;
}

TEST(GameSceneHud, InPlayAsCrewAndAsTurncloak) {
    // The same match is set up twice with different roles for the local player. The murder
    // cooldown and the remaining blind are given to both, so the role alone accounts for the three
    // extra buttons.
    struct Case {
        const char* file;
        GamePlayerRole role;
        bool kill, sabotage, blind;
    };
    const Case cases[] = {
        {"game_in_play_crew.png", GamePlayerRole::Crewmate, false, false, false},
        {"game_in_play_turncloak.png", GamePlayerRole::Turncloak, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GameScreen s;
        Crew(s, 6);
        GamePlayer* local = s.Runner().LocalPlayer();
        // Overrides the Crewmate role that Crew gave, and does so before the state and the local
        // player's state are announced.
        local->role = c.role;
        local->cooldowns.turncloakMurderAvailableAt = 12000;  // the network clock reads 0 here
        local->cooldowns.turncloakBlindsRemaining = 1;
        s.Configure();
        s.Runner().networkObject.SetInitialFields({24, 6});
        s.State(GameState::InGame);
        s.LocalState(local);
        s.Frames(40);
        EXPECT_TRUE(s.Find<HUDUseButton>()->IsVisible());
        EXPECT_TRUE(s.Find<HUDReportButton>()->IsVisible());
        EXPECT_EQ(s.Find<HUDKillButton>()->IsVisible(), c.kill);
        EXPECT_EQ(s.Find<HUDSabotageButton>()->IsVisible(), c.sabotage);
        EXPECT_EQ(s.Find<HUDBlindButton>()->IsVisible(), c.blind);
        // Available at 12000 ms on a clock that reads 0 leaves 12 s on the label.
        if (c.kill) EXPECT_EQ(s.Find<HUDKillButton>()->cooldownLabel->GetText(), "12");
        std::string error;
        ASSERT_TRUE(s.Shot(c.file, &error)) << error;
    }
}

// Follows a meeting from the report through two votes to the picking of a player, checking the
// feed, the vote targets and the font of the texts along the way.
TEST(GameSceneHud, MeetingWithVotesCast) {
    GameScreen s;
    Crew(s, 5);
    s.Configure();
    s.State(GameState::InGame);
    s.Frames(5);
    s.State(GameState::MeetingReport, 60000, 2);
    s.Frames(10);
    s.Runner().OnVoteCasted(2, 3);
    // Player ids start at 1 in this scene, so the 0 names nobody. Such a vote still has to add its
    // line to the feed.
    s.Runner().OnVoteCasted(4, 0);
    s.Frames(30);
    auto* meeting = s.Find<HUDStateMeetingWidget>();
    ASSERT_TRUE(meeting->IsVisible());
    EXPECT_EQ(meeting->voteTriggers.size(), 5u) << "one vote target per living player";
    auto* chat = s.Find<HUDChatInput>();
    EXPECT_TRUE(chat->IsVisible()) << "the chat opens with the meeting";
    ASSERT_EQ(chat->GetMessagesFeed().size(), 2u) << "one line per voter";
    // Feed lines and the vote box's title are the language's stroked interface text.
    auto stroked = LocalizationService::Instance()->GetCurrentFont(FontTargetType::DefaultUI,
                                                                   FontMaterialType::PrincipalColorStroke);
    // Without this check the comparisons below could pass with both materials null.
    ASSERT_TRUE(stroked && stroked->material);
    ASSERT_EQ(chat->feedLines.size(), 2u);
    for (const auto& line : chat->feedLines) {
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Material(), stroked->material);
        EXPECT_EQ(line->font, stroked->font);
    }
    HUDStateMeetingVoteWidget* box = meeting->voteWidget.Get();
    ASSERT_TRUE(box && box->titleLabel);
    EXPECT_NE(box->titleLabel->Material(), stroked->material) << "not before a player is picked";
    // The player is set before the box is shown. The title's font and its text with the player's
    // name are both checked after this, as the title was not yet in the stroked material.
    box->SetPlayer(s.Runner().Players().at(3).Get());
    box->Show(false);
    s.Frames(20);
    EXPECT_EQ(box->titleLabel->Material(), stroked->material);
    EXPECT_EQ(box->titleLabel->font, stroked->font);
    EXPECT_NE(box->titleLabel->GetText().find("P3"), std::string::npos) << box->titleLabel->GetText();
    std::string error;
    ASSERT_TRUE(s.Shot("game_meeting_votes.png", &error)) << error;
}

TEST(GameSceneHud, MinimapOpen) {
    GameScreen s;
    Crew(s, 4);
    s.Configure();
    s.State(GameState::InGame);
    s.LocalState(s.Runner().LocalPlayer());
    s.Frames(5);
    // The map is opened on the widget itself, not through the key, after the match is in play and
    // the local player's state is known.
    s.Find<HUDMinimap>()->Show(false);
    s.Frames(30);
    EXPECT_TRUE(s.Find<HUDMinimap>()->IsVisible());
    std::string error;
    ASSERT_TRUE(s.Shot("game_minimap.png", &error)) << error;
}

}  // namespace
