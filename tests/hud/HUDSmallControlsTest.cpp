// The chat button, the typewriter text and the task arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "hud/DialogueAutoWirter.h"
#include "hud/HUDChatButton.h"
#include "hud/HUDChatMessageBubble.h"
#include "hud/HUDMinimap.h"
#include "world/SortableRenderer.h"
#include "hud/HUDTaskArrowPointer.h"
#include "hud/UIDialogueAutoWriter.h"
#include "hud/UiHudIndicatorAudio.h"
#include "hud/UiHudIndicators.h"
#include "core/audio/emitters/LocalAudioAtPositionEvent.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/TextRenderer.h"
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
    // The button is off in a single case, a living player during play. Death lifts that, and
    // outside play it makes no difference.
    const Case cases[] = {{GameState::Lobby, false, true},
                          {GameState::InGame, false, false},
                          {GameState::InGame, true, true},
                          {GameState::MeetingReport, false, true},
                          {GameState::MeetingEmergency, true, true}};
    GameScreen s;
    GamePlayer* local = s.match->AddPlayer(1, "Ann", true);
    auto* button = s.Find<HUDChatButton>();
    // All rows share one screen, so the button also has to recover from the state the row before
    // left behind.
    for (const auto& c : cases) {
        // Set before the state changes, so that whatever reacts to the new state already sees
        // whether the player is dead.
        local->isDead = c.dead;
        s.State(c.state);
        s.Frames(2);
        EXPECT_EQ(button->button->interactable, c.usable) << static_cast<int>(c.state) << " dead " << c.dead;
    }
    // Dying in play makes it usable at the local player's state event.
    local->isDead = false;
    // The last row left a dead player in a meeting, so the player is alive and back in play before
    // the death that is being tested.
    s.State(GameState::InGame);
    local->isDead = true;
    // Changing the field alone announces nothing. This raises the event that makes the button look
    // again.
    s.LocalState(local);
    s.Frames(2);
    EXPECT_TRUE(button->button->interactable);
}

TEST(UIDialogueAutoWriter, WritesOneCharacterAtATimeWithinItsDelays) {
    engine::Engine e;
    auto* g = e.CreateObject("Caption");
    // The text is added before the writer, so that it is there when the writer starts.
    g->AddComponent<ui::RectTransform>();
    g->AddComponent<ui::Text>();
    auto* writer = g->AddComponent<UIDialogueAutoWriter>();
    e.Step(0.01f);
    const std::string text = "Bob was ejected";  // 15 characters
    writer->SetMessage(text);
    float elapsed = 0.0f;
    // The steps of 5 ms are a tenth of the shortest pause, which keeps the measured time close to
    // the real one. The limit of 30 s ends the loop if the text never gets finished.
    while (g->GetComponent<ui::Text>()->GetText() != text && elapsed < 30.0f) {
        e.Step(0.005f);
        elapsed += 0.005f;
    }
    EXPECT_EQ(g->GetComponent<ui::Text>()->GetText(), text);
    EXPECT_GE(elapsed, 14 * 0.05f - 0.02f) << "the last character follows 14 pauses of at least 0.05 s";
    // At most 15 pauses of 0.1 s plus 0.1 s of slack, which makes 1.6 s. With the check above, the
    // allowed range runs from 0.68 s to 1.6 s.
    EXPECT_LE(elapsed, 15 * 0.1f + 0.1f);
    e.StepFrames(30, 0.005f);  // the pause after the last character
    EXPECT_TRUE(writer->message.empty()) << "written out";

    // Given while its object is inactive, the message waits for the object to be enabled.
    g->SetActive(false);
    writer->SetMessage("Hi");
    // One second of frames is far more than two characters need, so the old text still standing
    // shows that nothing was written while the object was inactive.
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
    // The direction lies in the x-z plane and the angle grows from -z by way of +x. The result
    // stays positive round the circle, so -x gives 270 and not -90.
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
    // Role and vision setting are in place before play starts, because the flag asserted below is
    // worked out from the player's role and the state.
    s.State(GameState::InGame);
    auto* indicators = s.Find<UiHudIndicators>();
    ASSERT_TRUE(indicators->isTurncloakAndInGame);
    s.Frames(60);  // past the first 0.68 s of game time
    // Raises one footstep of player 2. No such player is added to the match, so the indicator
    // depends on the id and position in the event alone.
    auto step = [&](engine::Vector3 at) {
        LocalAudioAtPositionEvent e;
        e.playerId = 2;
        e.type = IndicatorAudioType::Footstep;
        e.position = at;
        RaiseEvent(e);
    };
    step({0, 0, 17.5f});
    EXPECT_TRUE(indicators->playerAudioIndicators.empty()) << "beyond the hearing radius";
    // Exactly at the radius of 17 still counts as heard, while 17.5 above does not.
    step({0, 0, 17});
    ASSERT_EQ(indicators->playerAudioIndicators.count(2), 1u);
    // The same indicator object is watched from here on. A later footstep of this player restarts
    // it, which shows in startedAt.
    UiHudIndicatorAudio* shown = indicators->playerAudioIndicators[2].Get();
    EXPECT_FLOAT_EQ(shown->initialOpacity, 0.1f) << "at the radius the floor, not 0";
    const float first = shown->startedAt;
    s.e.StepFrames(25, 0.02f);  // 0.5 s
    step({0, 0, 5});
    // 25 frames of 0.02 s make 0.5 s, which is short of the 0.68 s a player's footsteps must lie
    // apart, so the indicator is left as it was.
    EXPECT_FLOAT_EQ(shown->startedAt, first) << "too soon for the same player";
    s.e.StepFrames(10, 0.02f);  // 0.7 s
    step({0, 0, 5});
    // Ten more frames bring the time since the first footstep to 0.7 s. It is 0.2 s since the
    // refused one, so a refused footstep does not start the wait anew.
    EXPECT_GT(shown->startedAt, first);
    // Leaving play has to remove the indicators already on screen as well as stop new ones.
    s.State(GameState::MeetingReport, 60000, 1);
    EXPECT_TRUE(indicators->playerAudioIndicators.empty());
    EXPECT_FALSE(indicators->isTurncloakAndInGame);
}

}  // namespace

namespace {

// What the bubble shows, with its line breaks read as spaces.
std::string Shown(const HUDChatMessageBubble& b) {
    std::string s = b.Message();
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

// Counts line breaks and starts at 1, so "a\nb" gives 2 and an empty text counts as one line.
int Lines(const std::string& s) {
    int n = 1;
    for (char c : s) n += c == '\n';
    return n;
}

}  // namespace

TEST(HUDChatMessageBubble, KeepsSixtyFiveCharactersNeverSplittingOneAndShowsFourLinesAtMost) {
    engine::Engine e;
    HUDChatMessageBubble* bubble = nullptr;
    // The sprite and the text child are made before the bubble component is added, so the bubble
    // finds both when it looks for them.
    e.Build([&] {
        engine::GameObject* root = e.CreateObject("Bubble");
        root->AddComponent<render::SpriteRenderer>();
        engine::GameObject::Create("Text", &root->GetTransform())->AddComponent<render::TextRenderer>();
        bubble = root->AddComponent<HUDChatMessageBubble>();
    });
    const std::string word = "abcd ";  // 5 characters
    std::string sixtyFive;
    for (int i = 0; i < 13; ++i) sixtyFive += word;
    // Thirteen words of five characters end in a space, which trimming would remove. Replacing it
    // keeps the full 65 characters visible.
    sixtyFive.back() = 'e';  // 65, no trailing space
    struct Case {
        const char* what;
        std::string message;
        std::string shown;
    };
    const std::string korean = "안녕하세요";  // 5 characters of 3 bytes
    std::string koreanLong;
    for (int i = 0; i < 14; ++i) koreanLong += korean;  // 70 characters
    std::string koreanCut;
    for (int i = 0; i < 13; ++i) koreanCut += korean;  // 65
    // The second row is 59 + 1 + 6 = 66 characters long, so it loses its final w. In the third the
    // 65th character is a space, so 64 remain after trimming. The Korean row has 70 characters in
    // 210 bytes; cutting at 65 bytes would keep 21 characters and split the next one.
    const std::vector<Case> cases = {
        {"65 characters whole", sixtyFive, sixtyFive},
        {"66 cut to 65 then trimmed", sixtyFive.substr(0, 59) + " " + "xyzuvw", sixtyFive.substr(0, 59) + " xyzuv"},
        {"a space at the cut is trimmed", sixtyFive.substr(0, 64) + " " + "tail", sixtyFive.substr(0, 64)},
        {"characters, not bytes", koreanLong, koreanCut},
    };
    for (const Case& c : cases) {
        bubble->SetMessage(c.message);
        const std::string shown = Shown(*bubble);
        const std::string& expected = c.shown;
        // Line breaks fall on spaces, so the words are compared.
        EXPECT_NE(shown.back(), ' ') << c.what;
        // Spaces are dropped on both sides, because a line break may replace a space or fall
        // inside a long word that has none, as in the Korean row.
        std::string flat, want;
        for (char ch : shown)
            if (ch != ' ') flat += ch;
        for (char ch : expected)
            if (ch != ' ') want += ch;
        EXPECT_EQ(flat, want) << c.what;
        EXPECT_LE(Lines(bubble->Message()), HUDChatMessageBubble::MAX_LINES) << c.what;
    }
    // However the words fall, never more than four lines nor 66 characters.
    const std::string wrapped = HUDChatMessageBubble::VisibleText(std::string(200, 'x'), 10, 4, 66);
    // Ten characters to a line would need seven lines for 66 characters, so the limit of four
    // lines takes effect first.
    EXPECT_EQ(Lines(wrapped), 4);
    // With room for 200 in a line there is no break, and the limit of 66 characters is what cuts
    // the text.
    EXPECT_EQ(HUDChatMessageBubble::VisibleText(std::string(100, 'x'), 200, 4, 66), std::string(66, 'x'));
    // The second character takes two bytes, so two characters are three bytes. The literal is
    // split because the b would otherwise be read as part of the hex escape before it.
    EXPECT_EQ(HUDChatMessageBubble::FirstCharacters("a\xc3\xa9"
                                                    "b",
                                                    2),
              "a\xc3\xa9");
}

TEST(HUDChatMessageBubble, ATextSubMeshSizesTheBubbleAndSortsByDepthUntilTheNextMessage) {
    engine::Engine e;
    HUDChatMessageBubble* bubble = nullptr;
    engine::GameObject* sub = nullptr;
    e.Build([&] {
        engine::GameObject* root = e.CreateObject("Bubble");
        root->AddComponent<render::SpriteRenderer>();
        engine::GameObject* text = engine::GameObject::Create("Text", &root->GetTransform());
        text->AddComponent<render::TextRenderer>();
        bubble = root->AddComponent<HUDChatMessageBubble>();
    });
    bubble->SetMessage("hello");
    // Stands in for a sub-mesh that appears under the text once a message is set, so it is added
    // after SetMessage and not with the bubble.
    e.Build([&] {
        sub = engine::GameObject::Create("SubMesh", &bubble->messageText->GetTransform());
        sub->AddComponent<render::SpriteRenderer>()->size = {3, 2};
    });
    e.Step(0.02f);
    // The test never adds this component. The bubble must have found the new child during the
    // frame above and given it one.
    auto* sorter = sub->GetComponent<SortableRenderer>();
    ASSERT_NE(sorter, nullptr);
    EXPECT_TRUE(sorter->isAutomatic);
    EXPECT_FLOAT_EQ(sorter->baseOffset, -4.4f);
    EXPECT_EQ(bubble->subMeshRenderer.Get(), sub->GetComponent<render::SpriteRenderer>());
    // The reference turns empty when its object is destroyed. The plain pointer would be left
    // dangling and could not be asked.
    engine::Ref<engine::GameObject> kept(sub);
    bubble->SetMessage("again");
    e.Step(0.02f);
    EXPECT_FALSE(kept) << "the sorted sub-mesh goes with the old text";
}

TEST(HUDMinimap, SabotageIconsAreSharedForDoorsLightsAndNetworkAndPerMapOtherwise) {
    struct Case {
        GameSabotageType type;
        int map;
        const char* path;
    };
    // Door, Lights and Network ignore the map number, as the door on map 2 and the lights on map 1
    // show. The others carry the map's number as a folder in the path.
    const std::vector<Case> cases = {
        {GameSabotageType::Door, 2, "Textures/Minimap/MinimapIcons/Shared/Door"},
        {GameSabotageType::Lights, 1, "Textures/Minimap/MinimapIcons/Shared/Lights"},
        {GameSabotageType::Network, 1, "Textures/Minimap/MinimapIcons/Shared/Network"},
        {GameSabotageType::AlienAbduction, 1, "Textures/Minimap/MinimapIcons/1/AlienAbduction"},
        {GameSabotageType::ParticleAccelerator, 1, "Textures/Minimap/MinimapIcons/1/ParticleAccelerator"},
        {GameSabotageType::StickyBugs, 2, "Textures/Minimap/MinimapIcons/2/StickyBugs"},
    };
    for (const Case& c : cases) EXPECT_EQ(HUDMinimap::IconPathForSabotage(c.type, c.map), c.path);
    // A type without an icon gives an empty path, not a path to a texture that does not exist.
    EXPECT_EQ(HUDMinimap::IconPathForSabotage(static_cast<GameSabotageType>(9), 1), "");
}

TEST(DialogueAutoWirter, WritesAWorldTextEachTimeItIsEnabledWithALetterSoundPerCharacter) {
    engine::Engine e;
    auto sound = std::make_shared<audio::RecordingAudioDevice>();
    AudioManager::Instance()->SetDevice(sound);
    auto* g = e.CreateObject("Caption");
    auto* text = g->AddComponent<render::TextRenderer>();
    // Starts with a text in place, so that the clearing at the start can be seen.
    text->text = "old";
    auto* writer = g->AddComponent<DialogueAutoWirter>();
    e.Step(0.01f);
    EXPECT_EQ(text->text, "") << "cleared when it starts";
    const std::string message = "Ünd 5";  // 5 characters, one of two bytes
    writer->SetMessage(message);
    // A second is longer than five characters could take, so the empty text shows that SetMessage
    // does not start the writing here, unlike in UIDialogueAutoWriter.
    e.StepFrames(100, 0.01f);
    EXPECT_EQ(text->text, "") << "storing writes nothing";
    // The second pass sets no message again, which shows that enabling alone replays the stored
    // one.
    for (int pass = 0; pass < 2; ++pass) {
        g->SetActive(false);
        // Cleared while the object is off, so that the count below covers this pass and no other.
        sound->started.clear();
        g->SetActive(true);
        float elapsed = 0.0f;
        while (text->text != message && elapsed < 10.0f) {
            e.Step(0.005f);
            elapsed += 0.005f;
        }
        EXPECT_EQ(text->text, message) << pass;
        EXPECT_GE(elapsed, 4 * 0.05f - 0.02f) << pass;
        // The limits are 0.18 s for four short pauses with slack and 0.55 s for five long ones.
        EXPECT_LE(elapsed, 5 * 0.1f + 0.05f) << pass;
        int letters = 0;
        for (const auto& p : sound->started) letters += p.clip == DialogueAutoWirter::kLetterSound;
        // One sound for each character: the space counts too, and the first letter counts once
        // although it has two bytes.
        EXPECT_EQ(letters, 5) << pass;
        e.StepFrames(30, 0.01f);
        EXPECT_EQ(writer->message, message) << "kept for the next enabling";
    }
}
