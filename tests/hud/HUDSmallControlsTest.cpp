// The chat button, the typewriter text and the task arrows.
#include <gtest/gtest.h>

#include <string>

#include "hud/HUDChatButton.h"
#include "hud/HUDTaskArrowPointer.h"
#include "hud/UIDialogueAutoWriter.h"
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
