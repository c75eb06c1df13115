// The game scene's HUD worked only through the window's events, as a person works it: typing a
// meeting chat line, the emote wheel by its button, the pointer and Escape, and a click anywhere
// on a player's card to vote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/TransformExtensions.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/EmoteMenuButton.h"
#include "hud/EmotesMenu.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDMeetingTimer.h"
#include "hud/MatchNetworkTime.h"
#include "hud/HUDStateMeetingVoteWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "match/LocalPlayerMovementHandler.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/WindowInputKit.h"

namespace {

using engine::Vector2;
using hudtest::GameScreen;

// The kit is built from the screen's engine, so the screen must stay declared before it: members
// are built in this order and destroyed in reverse.
struct PersonInputTest : ::testing::Test {
    GameScreen s{{}, true};
    testsupport::WindowInputKit kit{s.e};

    void SetUp() override {
        ASSERT_TRUE(kit.Ready());
        SceneLoadedEvent loaded;
        loaded.name = "GameScene";
        EventManager::Instance()->Trigger(loaded);
        // Player 1 is Ann, the local player; the others are P2 to P4. Roles are given before the
        // state moves to InGame.
        for (uint8_t id = 1; id <= 4; ++id) {
            GamePlayer* p = s.match->AddPlayer(id, id == 1 ? "Ann" : "P" + std::to_string(id), id == 1);
            p->role = GamePlayerRole::Crewmate;
        }
        s.Configure();
        s.State(GameState::InGame);
        s.Frames(5);
    }
    // The centre of a HUD object on the screen.
    static Vector2 Centre(engine::GameObject* g) {
        // A failed EXPECT lets the function go on, and an ASSERT could not be used here because it
        // needs a void function. A missing object is therefore reported and yields (0, 0), not a
        // crash.
        EXPECT_NE(g, nullptr);
        auto* rt = g ? g->GetComponent<ui::RectTransform>() : nullptr;
        if (!rt) return {};
        auto c = rt->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};

TEST_F(PersonInputTest, AMeetingChatLineIsTypedAndSentWithEnterAndTheKeysComeBack) {
    hudtest::Recorder<InputSendChatMessageEvent> sent;
    s.State(GameState::MeetingReport, 60000, 2);
    s.Frames(30);
    auto* chat = s.Find<HUDChatInput>();
    ASSERT_TRUE(chat->IsVisible());
    kit.Type("lost");
    EXPECT_EQ(chat->inputField->GetText(), "") << "nothing is typed before the field is clicked";
    kit.Click(Centre(&chat->inputField->GetGameObject()));
    ASSERT_TRUE(chat->inputField->IsFocused());
    EXPECT_TRUE(InputService::Instance()->ShouldBlockKeyBoardInputs()) << "walking keys do not walk while typing";
    // Two exclamation marks are typed and Backspace takes one away, so the message expected below
    // shows that editing keys reach the field as well as letters.
    kit.Type("I saw P3 near the body!!");
    kit.Tap("Backspace");
    kit.Tap("Return");
    ASSERT_EQ(sent.seen.size(), 1u);
    EXPECT_EQ(sent.seen[0].message, "I saw P3 near the body!");
    EXPECT_EQ(chat->inputField->GetText(), "");
    // Escape in the meeting leaves the chat shown but takes the typing away.
    kit.Click(Centre(&chat->inputField->GetGameObject()));
    // The unsent draft must not go out when Escape ends the typing: the count of sent messages is
    // checked again below and is still one.
    kit.Type("draft");
    kit.Tap("Escape");
    EXPECT_FALSE(chat->inputField->IsFocused());
    EXPECT_FALSE(input::Input::Current().IsTextInputActive()) << "the keys go back to the game";
    EXPECT_FALSE(InputService::Instance()->ShouldBlockKeyBoardInputs());
    EXPECT_TRUE(chat->IsVisible());
    EXPECT_EQ(sent.seen.size(), 1u);
    std::string error;
    ASSERT_TRUE(s.Shot("person_meeting_chat.png", &error)) << error;
}

TEST_F(PersonInputTest, TheEmoteWheelOpensByItsButtonChoosesByPointerAndClosesEveryWay) {
    hudtest::Recorder<InputEmoteDanceTrigger> danced;
    auto* wheel = s.Find<EmotesMenu>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(wheel->GetTransform().LocalScale().x, 1.2f, 1e-4f);
    const auto* dances = DataService::Instance()->GetEmoteDances();
    ASSERT_TRUE(dances && dances->size() >= 2);
    LocalPlayerEmotesUpdatedEvent equipped;
    // Slots 0 and 2 hold dances, while 1 and 3 are empty, marked by -1. The choice by pointer
    // below uses slot 2, and the empty-slot case uses one of the others.
    equipped.emotesIds = {(*dances)[0]->id, -1, (*dances)[1]->id, -1};
    RaiseEvent(equipped);
    s.Frames(2);
    EXPECT_EQ(wheel->EmotesEquipped(), equipped.emotesIds) << "the wheel follows the equipped emotes at once";

    const Vector2 button = Centre(&s.Find<EmoteMenuButton>()->GetGameObject());
    kit.Click(button);
    ASSERT_TRUE(wheel->IsVisible()) << "a one-frame click on the button opens it";
    s.Frames(20);
    // The middle of a 1920 by 1080 screen, from which the pointer positions below are measured.
    const Vector2 centre{960, 540};
    // Slice 0 lies to the right of the centre, slice 2 to the left (four slices).
    kit.Move({centre.x - 150, centre.y});
    kit.Frame();
    // Checked before the click, so that pointing alone is shown to select the slice.
    EXPECT_EQ(wheel->CurrentEntryIndex(), 2);
    kit.Click({centre.x - 150, centre.y});
    EXPECT_FALSE(wheel->IsVisible());
    ASSERT_EQ(danced.seen.size(), 1u);
    // The event carries the index of the chosen slice, the same 2 as above.
    EXPECT_EQ(danced.seen[0].emoteDanceIndex, 2);

    // A name for the trace and the action that should close the wheel. The actions capture the
    // test's locals by reference, so they must not outlive it.
    struct Close {
        const char* what;
        std::function<void()> act;
    };
    // The empty slot is hit 150 pixels straight up or down from the centre, at a right angle to
    // the two filled slices. Both slots on that axis are empty, so the direction of y does not
    // matter.
    const Close ways[] = {
        {"escape", [&] { kit.Tap("Escape"); }},
        {"outside click",
         [&] {
             kit.Click({centre.x + 500, centre.y + 400});
         }},
        {"its button again", [&] { kit.Click(button); }},
        {"an empty slot",
         [&] {
             kit.Click({centre.x, centre.y + 150});
         }},
    };
    // Each round opens the wheel afresh and has to leave it closed. The button toggles, so a wheel
    // left open would be closed by the next round's first click.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        kit.Click(button);
        ASSERT_TRUE(wheel->IsVisible());
        s.Frames(20);
        way.act();
        s.Frames(20);
        EXPECT_FALSE(wheel->IsVisible());
        EXPECT_TRUE(input::Input::Current().CursorVisible());
    }
    EXPECT_EQ(danced.seen.size(), 1u) << "closing chooses nothing";
}

TEST_F(PersonInputTest, AClickAnywhereOnAPlayersCardOpensTheVoteBoxAndConfirmVotes) {
    // The players stand apart in the meeting room, clear of the vote box in the middle.
    const float xs[] = {-12, -6, 6, 12};
    // Hands out the places in the order the players are iterated. The clicks further down read the
    // target's real position, so it does not matter who gets which place.
    int i = 0;
    for (auto& [id, ref] : s.Runner().Players()) {
        GamePlayer* p = ref.Get();
        p->NetworkStart();
        p->movementHandler->TeleportTo({xs[i++ % 4], 0, 0}, engine::Quaternion::Identity(), true);
    }
    // The settings are copied, changed in one field and handed back whole, so the other values
    // stay as they were. Without a discussion time the meeting can go straight to voting.
    GameRunnerSettings settings = s.Runner().settings;
    settings.discussionDuration = 0;
    s.Runner().OnConfigUpdated(settings);
    // Less time left than the vote takes: the voting phase.
    s.State(GameState::MeetingReport, MatchNetworkTime::Now() + 40000, 2);
    s.Frames(10);
    auto* meeting = s.Find<HUDStateMeetingWidget>();
    ASSERT_TRUE(meeting->IsVisible());
    // Also passes when the meeting has no timer widget.
    ASSERT_FALSE(meeting->meetingTimerWidget && meeting->meetingTimerWidget->IsDiscussionTime());
    render::Camera* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    GamePlayer* target = s.Runner().Players().at(3).Get();
    hudtest::Recorder<InputCastVoteEvent> votes;
    auto* box = meeting->voteWidget.Get();
    ASSERT_NE(box, nullptr);
    // Along the body as it stands drawn, tilted towards the camera.
    for (float height : {0.1f, 0.8f, 1.5f}) {
        SCOPED_TRACE(height);
        // The height is measured along the body's own up direction and only then projected. Using
        // the world's up would miss a body that is drawn tilted.
        const engine::Vector3 at = camera->WorldToScreenPoint(target->Position() + target->BodyUp() * height);
        kit.Click({at.x, at.y});
        s.Frames(2);
        ASSERT_TRUE(box->IsVisible()) << "the card takes the click from feet to head";
        EXPECT_EQ(box->GetPlayer(), target);
        kit.Click({at.x, at.y});  // the same card again closes the box
        s.Frames(2);
        EXPECT_FALSE(box->IsVisible());
    }
    // The loop left the box closed, so this click opens it again; on an open box it would close
    // it.
    const engine::Vector3 head = camera->WorldToScreenPoint(target->Position() + target->BodyUp() * 1.2f);
    kit.Click({head.x, head.y});
    s.Frames(2);
    ASSERT_TRUE(box->IsVisible());
    // Found by its name anywhere below the box, so renaming that object breaks the test at the
    // assert.
    engine::Transform* confirm = TransformExtensions::FindRecursive(&box->GetTransform(), "ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    kit.Click(Centre(&confirm->GetGameObject()));
    s.Frames(5);
    // The seven clicks on the card, six in the loop and one after it, cast nothing; the single
    // vote comes from the confirm button.
    ASSERT_EQ(votes.seen.size(), 1u);
    EXPECT_EQ(votes.seen[0].targetId, 3);
    EXPECT_FALSE(box->IsVisible()) << "the confirming click does not reopen the box";
}

}  // namespace
