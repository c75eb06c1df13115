// The chat button, the typewriter text and the task arrows.
#include <gtest/gtest.h>

#include <string>

#include "hud/HUDChatButton.h"
#include "hud/HUDTaskArrowPointer.h"
#include "hud/UIDialogueAutoWriter.h"
#include "hud/UiHudIndicatorAudio.h"
#include "hud/UiHudIndicators.h"
#include "core/audio/emitters/LocalAudioAtPositionEvent.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"

namespace {

using hudtest::GameScreen;

TEST(HUDChatButton, UsableOutsidePlayAndForTheDead) {
    struct Case {
        GameState state;
        bool dead;
        bool usable;
    };
    const Case cases[] = {{GameState::Lobby, false, true},       {GameState::InGame, false, false},
                          {GameState::InGame, true, true},       {GameState::MeetingReport, false, true},
                          {GameState::MeetingEmergency, true, true}};
    GameScreen s;
    GamePlayer* local = s.match->AddPlayer(1, "Ann", true);
    auto* button = s.Find<HUDChatButton>();
    for (const auto& c : cases) {
        local->isDead = c.dead;
        s.State(c.state);
        s.Frames(2);
        EXPECT_EQ(button->button->interactable, c.usable) << static_cast<int>(c.state) << " dead " << c.dead;
    }
    // Dying in play makes it usable at the local player's state event.
    local->isDead = false;
    s.State(GameState::InGame);
    local->isDead = true;
    s.LocalState(local);
    s.Frames(2);
    EXPECT_TRUE(button->button->interactable);
}

TEST(UIDialogueAutoWriter, WritesOneCharacterAtATimeWithinItsDelays) {
    engine::Engine e;
    auto* g = e.CreateObject("Caption");
    g->AddComponent<ui::RectTransform>();
    g->AddComponent<ui::Text>();
    auto* writer = g->AddComponent<UIDialogueAutoWriter>();
    e.Step(0.01f);
    const std::string text = "Bob was ejected";  // 15 characters
    writer->SetMessage(text);
    float elapsed = 0.0f;
    while (g->GetComponent<ui::Text>()->GetText() != text && elapsed < 30.0f) {
        e.Step(0.005f);
        elapsed += 0.005f;
    }
    EXPECT_EQ(g->GetComponent<ui::Text>()->GetText(), text);
    EXPECT_GE(elapsed, 14 * 0.05f - 0.02f) << "the last character follows 14 pauses of at least 0.05 s";
    EXPECT_LE(elapsed, 15 * 0.1f + 0.1f);
    e.StepFrames(30, 0.005f);  // the pause after the last character
    EXPECT_TRUE(writer->message.empty()) << "written out";

    // Given while its object is inactive, the message waits for the object to be enabled.
    g->SetActive(false);
    writer->SetMessage("Hi");
    e.StepFrames(100, 0.01f);
    EXPECT_EQ(g->GetComponent<ui::Text>()->GetText(), text);
    g->SetActive(true);
    e.StepFrames(100, 0.01f);
    EXPECT_EQ(g->GetComponent<ui::Text>()->GetText(), "Hi");
}

TEST(HUDTaskArrowPointer, AngleTurnsFromUpAroundTheCircle) {
    struct Case {
        engine::Vector3 dir;
        float angle;
    };
    const Case cases[] = {{{1, 0, 0}, 90}, {{0, 0, 1}, 180}, {{-1, 0, 0}, 270}, {{0, 0, -1}, 0}};
    for (const auto& c : cases) EXPECT_NEAR(HUDTaskArrowPointer::GetAngleFromVectorFloat(c.dir), c.angle, 1e-3f);
}

}  // namespace

namespace {

TEST(UiHudIndicators, SeekerSeesFootstepsWithinHearingAtMostEverySixtyEightHundredths) {
    GameScreen s;
    GamePlayer* local = s.match->AddPlayer(1, "Seeker", true);
    local->role = GamePlayerRole::Turncloak;
    s.Runner().settings.visionTurncloakModifier = 0.0f;  // hearing radius 17
    s.State(GameState::InGame);
    auto* indicators = s.Find<UiHudIndicators>();
    ASSERT_TRUE(indicators->isTurncloakAndInGame);
    s.Frames(60);  // past the first 0.68 s of game time
    auto step = [&](engine::Vector3 at) {
        LocalAudioAtPositionEvent e;
        e.playerId = 2;
        e.type = IndicatorAudioType::Footstep;
        e.position = at;
        RaiseEvent(e);
    };
    step({0, 0, 17.5f});
    EXPECT_TRUE(indicators->playerAudioIndicators.empty()) << "beyond the hearing radius";
    step({0, 0, 17});
    ASSERT_EQ(indicators->playerAudioIndicators.count(2), 1u);
    UiHudIndicatorAudio* shown = indicators->playerAudioIndicators[2].Get();
    EXPECT_FLOAT_EQ(shown->initialOpacity, 0.1f) << "at the radius the floor, not 0";
    const float first = shown->startedAt;
    s.e.StepFrames(25, 0.02f);  // 0.5 s
    step({0, 0, 5});
    EXPECT_FLOAT_EQ(shown->startedAt, first) << "too soon for the same player";
    s.e.StepFrames(10, 0.02f);  // 0.7 s
    step({0, 0, 5});
    EXPECT_GT(shown->startedAt, first);
    s.State(GameState::MeetingReport, 60000, 1);
    EXPECT_TRUE(indicators->playerAudioIndicators.empty());
    EXPECT_FALSE(indicators->isTurncloakAndInGame);
}

}  // namespace
