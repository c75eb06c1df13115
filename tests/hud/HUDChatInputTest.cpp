/*
 * Checks the chat input by calling its methods and raising events directly, without a window or
 * key presses. Each test builds a small scene with one local player, a text field and the chat,
 * sets the match state and opens the chat. Text then goes through submit, and the results are read
 * from the recorded send events, the field, the visibility and the message feed. Received messages
 * take the other way in, through the event manager. Focus and the open flag need a few frames
 * after showing, so the tests about submitting and closing open the chat first.
 */
#include <gtest/gtest.h>

#include "core/localization/LocalizationService.h"

#include <string>
#include <vector>

#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/HUDChatInput.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudMatchFixture.h"

namespace {

// `match` is built from `e`, so the engine has to be declared first. The recorder lives as long as
// the scene, so `sent` holds what was sent in this scene alone.
struct ChatScene {
    engine::Engine e;
    hudtest::Match match{e};
    GamePlayer* local = nullptr;
    HUDChatInput* chat = nullptr;
    ui::InputField* field = nullptr;
    hudtest::Recorder<InputSendChatMessageEvent> sent;

    explicit ChatScene(bool localDead = false) {
        local = match.AddPlayer(1, "Ann", true, localDead);
        // The field is made as a child of the chat's object before HUDChatInput is added, so it is
        // already there when the chat component arrives.
        e.Build([&] {
            engine::GameObject* root = e.CreateObject("Chat");
            root->AddComponent<ui::RectTransform>();
            engine::GameObject* input = engine::GameObject::Create("InputField", &root->GetTransform());
            input->AddComponent<ui::RectTransform>();
            field = input->AddComponent<ui::InputField>();
            chat = root->AddComponent<HUDChatInput>();
        });
        e.Step(0.02f);
    }

    // Ten steps of 0.02 s make 0.2 s. Without them the chat would be visible but not yet focused.
    void Open() {
        chat->Show(false);
        for (int i = 0; i < 10; ++i) e.Step(0.02f);  // past the focus delay
    }

    void Type(const std::string& text) { field->SetText(text); }
};

struct SubmitCase {
    GameState state;
    bool localDead;
    std::string text;
    bool sent;
    bool visibleAfter;
};

// The lobby sends and closes, and meetings send and stay open. In play a living player is refused
// with the chat left open, while a dead one may send. Blank text is not sent anywhere, and it
// closes the chat except in a meeting.
TEST(HUDChatInput, SubmitFollowsTheStateAndTheLocalPlayersLife) {
    const std::vector<SubmitCase> cases = {
        {GameState::Lobby, false, "hi", true, false},
        {GameState::InGame, false, "hi", false, true},
        {GameState::InGame, true, "hi", true, true},
        {GameState::MeetingReport, false, "  hi  ", true, true},
        {GameState::MeetingEmergency, false, "hi", true, true},
        {GameState::Lobby, false, "   ", false, false},
        {GameState::InGame, false, "", false, false},
        {GameState::MeetingReport, false, "   ", false, true},
    };
    for (const auto& c : cases) {
        // A new scene per row keeps sent messages and the count of recent ones from reaching the
        // next row.
        ChatScene s(c.localDead);
        s.match.SetState(c.state);
        s.Open();
        ASSERT_TRUE(s.chat->IsFocused());
        s.Type(c.text);
        s.chat->OnTriggerSubmitText();
        const std::string where = "state " + std::to_string(static_cast<int>(c.state)) + " text '" + c.text + "'";
        ASSERT_EQ(s.sent.seen.size(), c.sent ? 1u : 0u) << where;
        if (c.sent) {
            // Every row that sends expects "hi", so the row with "  hi  " shows that outer spaces
            // are trimmed before sending.
            EXPECT_EQ(s.sent.seen[0].message, "hi") << where;
            EXPECT_EQ(s.field->GetText(), "") << where;
        } else if (!c.text.empty() && c.visibleAfter) {
            // Two rows get here: the living player's "hi" in play and the three spaces in a
            // meeting. Refused blanks are therefore kept untrimmed.
            EXPECT_EQ(s.field->GetText(), c.text) << "a refused text stays, " << where;
        }
        EXPECT_EQ(s.chat->IsVisible(), c.visibleAfter) << where;
    }
}

TEST(HUDChatInput, CloseHidesInPlayAndLobbyButOnlyUnfocusesInMeetings) {
    const std::vector<std::pair<GameState, bool>> cases = {{GameState::Lobby, false},
                                                           {GameState::InGame, false},
                                                           {GameState::MeetingReport, true},
                                                           {GameState::MeetingEmergency, true}};
    for (auto [state, staysVisible] : cases) {
        ChatScene s;
        s.match.SetState(state);
        s.Open();
        // The flag must be set first, or the check after closing would pass without the close
        // doing anything.
        ASSERT_TRUE(InputService::Instance()->isChatOpen);
        s.chat->OnTriggerInputClose();
        EXPECT_EQ(s.chat->IsVisible(), staysVisible) << static_cast<int>(state);
        EXPECT_FALSE(s.chat->IsFocused());
        EXPECT_FALSE(InputService::Instance()->isChatOpen) << "closing always releases the input";
    }
}

TEST(HUDChatInput, FourMessagesInARowLockTheChatUntilTheCounterDecays) {
    ChatScene s;
    s.match.SetState(GameState::MeetingReport);
    s.Open();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.chat->SubmitText("msg " + std::to_string(i)));
    EXPECT_FALSE(s.chat->SubmitText("one too many"));
    // The refused fifth message raises no event, so the count stays at four.
    ASSERT_EQ(s.sent.seen.size(), 4u);
    ASSERT_FALSE(s.chat->GetMessagesFeed().empty());
    EXPECT_EQ(s.chat->GetMessagesFeed().back(), TranslateOrKey("chat_disable", 5)) << "the seconds until the next one";

    // 130 steps of 0.04 s pass the five seconds just announced. That frees room for a single
    // message, not four: the next is accepted and the one after it refused, which makes five sent
    // in all.
    for (int i = 0; i < 130; ++i) s.e.Step(0.04f);  // 5.2 s
    EXPECT_TRUE(s.chat->SubmitText("after the cooldown"));
    EXPECT_FALSE(s.chat->SubmitText("locked again"));
    EXPECT_EQ(s.sent.seen.size(), 5u);
}

// The count runs over the whole text, not over neighbours, and ignores case: twelve letters of
// "aAaA..." keep nine. Spaces are exempt, so all eleven survive in the spaced row. A two-byte
// UTF-8 character counts as one, ten becoming nine, and a lone lead byte passes through unchanged.
TEST(HUDChatInput, TenthAndLaterRepeatsOfACharacterAreDropped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"aaaaaaaaaaaa", "aaaaaaaaa"},
        {"aAaAaAaAaAaA", "aAaAaAaAa"},
        {"a a a a a a a a a a a a", "a a a a a a a a a   "},
        {"aaaaaaaaa", "aaaaaaaaa"},
        {"hello world", "hello world"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"\xC3", "\xC3"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HUDChatInput::RemoveRepeatedCharacters(in), out) << in;
}

TEST(HUDChatInput, ReceivedLinesKeepTheLastFiftyAndHideTheDeadFromTheLiving) {
    ChatScene s;
    auto* bob = s.match.AddPlayer(2, "Bob");
    s.match.AddPlayer(3, "Ghost", false, true);
    auto receive = [](uint8_t id, const std::string& text) {
        GamePlayerChatMessageReceivedEvent e;
        e.playerId = id;
        e.message = text;
        EventManager::Instance()->Trigger(e);
    };
    receive(2, "hello");
    ASSERT_EQ(s.chat->GetMessagesFeed().size(), 1u);
    EXPECT_EQ(s.chat->GetMessagesFeed().back(), "<color=>2. Bob:</color> hello");
    // The bubble holds the bare text, without the number, name and colour tag that the feed line
    // carries.
    EXPECT_EQ(s.chat->GetPlayerChatBubbles().at(2), "hello");
    receive(3, "boo");
    receive(9, "not in the match");
    EXPECT_EQ(s.chat->GetMessagesFeed().size(), 1u) << "a dead sender and a stranger are not shown";

    for (int i = 0; i < 60; ++i) receive(2, "line " + std::to_string(i));
    EXPECT_EQ(s.chat->GetMessagesFeed().size(), HUDChatInput::FEED_MAX_SIZE);
    EXPECT_EQ(s.chat->GetMessagesFeed().front(), "<color=>2. Bob:</color> line 10");

    // A player who leaves must lose the bubble entry, or it would stay in the map under an id no
    // longer in the match.
    GamePlayerGoneEvent gone;
    gone.player = bob;
    EventManager::Instance()->Trigger(gone);
    EXPECT_EQ(s.chat->GetPlayerChatBubbles().count(2), 0u);
}

}  // namespace
