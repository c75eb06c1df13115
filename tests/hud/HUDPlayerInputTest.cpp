// The match HUD as a person meets it: clicks and keys pushed into the window's event queue,
// controls that lie where they can be clicked, and the texts and screens that follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/StorageManager.h"
#include "core/audio/AudioManager.h"
#include "core/TransformExtensions.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "frontend/FrontendTemplates.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDStateMeetingVoteWidget.h"
#include "hud/HUDTasks.h"
#include "hud/UiHUDGameTimer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunnerEvents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"
#include "tests/hud/HudWindowInput.h"
#include "tests/support/FrameRegions.h"
#include "app/ClientSceneTemplates.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessage.h"

namespace {

// RectOf fills this with the smaller x and y first. Overlaps depends on that order, so a rect
// built by hand must keep x0 <= x1 and y0 <= y1.
struct ScreenRect {
    float x0, y0, x1, y1;
    // The comparisons are strict, so rects that share just an edge do not overlap. {0, 0, 10, 10}
    // against {10, 0, 20, 10} fails at o.x0 < x1, because 10 < 10 is false.
    bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Corners 0 and 2 are taken as opposite ones, and min and max sort them, so the result is ordered
// whichever corner comes first. A transform that is no RectTransform yields four zeros instead of
// a failure.
ScreenRect RectOf(const engine::Transform& t) {
    const auto* rect = dynamic_cast<const ui::RectTransform*>(&t);
    if (!rect) return {0, 0, 0, 0};
    const auto c = rect->GetWorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// The game scene with its input context, a local player and a second one.
struct Round : hudtest::GameScreen {
    // Built from the base screen's engine, which exists by now because a base is constructed
    // before the members of the derived struct.
    hudtest::WindowInput window{e};
    GamePlayer* me = nullptr;
    GamePlayer* bob = nullptr;

    // With the front end's popups, as the client registers them at start-up.
    explicit Round(GameMode mode = GameMode::Core)
        : GameScreen({}, true, [](engine::Engine& e) { FrontendTemplates::Register(e); }) {
        // The service has to be up before the scene event below is triggered, since that event is
        // where it takes the scene's input context.
        InputService::Instance();
        SceneLoadedEvent loaded;
        loaded.name = ClientSceneTemplates::kGameScene;
        EventManager::Instance()->Trigger(loaded);
        me = match->AddPlayer(1, "Ann", true);
        me->isLeader = true;
        // The tests that send chat use id 5 as the speaker, so the two must stay equal.
        bob = match->AddPlayer(5, "Bob");
        Configure(mode);
        State(GameState::Lobby);
        // A few frames let the HUD take in the players, the settings and the lobby state before a
        // test looks at it.
        window.Frames(3);
    }
    // Finds a HUD control by name. It climbs from the chat input to the topmost transform and
    // searches down from there, so hidden controls are found as well and callers check for
    // activity themselves. The first match wins, and an unknown name gives null.
    engine::Transform* Named(const char* name) {
        for (auto* root : e.FindObjectsOfType<HUDChatInput>(true)) {
            // The climb starts at the parent, so a chat input without one leaves hud null and is
            // passed over below.
            engine::Transform* hud = root->GetTransform().Parent();
            while (hud && hud->Parent()) hud = hud->Parent();
            if (hud)
                if (engine::Transform* t = TransformExtensions::FindRecursive(hud, name)) return t;
        }
        return nullptr;
    }
    // Collects the label texts of the popup messages, inactive ones included, so a toast that has
    // already been hidden can still be matched. Messages without a label are skipped.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (auto* t : e.FindObjectsOfType<PopupMessage>(true))
            if (auto* label = t->messageLabel.Get()) out.push_back(label->GetText());
        return out;
    }
};

TEST(HUDPlayerInput, TheChatButtonTakesAClickOnItsFaceAndTheHelpButtonLiesBesideIt) {
    Round r;
    engine::Transform* chatButton = r.Named("HUDChatButton");
    engine::Transform* help = r.Named("HelpButton");
    ASSERT_NE(chatButton, nullptr);
    ASSERT_NE(help, nullptr);
    // If the two rects shared any area, a click meant for one button could land on the other and
    // the rest of the test would prove little.
    EXPECT_FALSE(RectOf(*chatButton).Overlaps(RectOf(*help)));
    // Created before the first click, so that the empty list further down covers the chat click
    // too.
    hudtest::Recorder<ShowPopupEvent> popups;
    auto* chat = r.Find<HUDChatInput>();
    // The chat must start hidden, otherwise seeing it after the click would not show that the
    // click opened it.
    ASSERT_FALSE(chat->IsVisible());
    r.window.Click(*chatButton);
    r.window.Frames(20);
    EXPECT_TRUE(chat->IsVisible()) << "a click on the chat button's face opens the chat";
    EXPECT_TRUE(popups.seen.empty()) << "and no help";
    r.window.Key(SDLK_ESCAPE);
    r.window.Frames(20);
    r.window.Click(*help);
    // The list was empty after the chat click, so exactly one entry here ties the popup to what
    // followed. The assert also guards the access to element 0 on the next line.
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].popupType, PopupType::HowToPlay);
    r.window.Frames(30);
    std::string error;
    EXPECT_TRUE(r.Shot("hud_lobby_how_to_play.png", &error)) << error;
    bool controls = false;
    // Passing false leaves inactive objects out of the search, so the key names have to be in a
    // text that is active, not in a hidden page of the popup.
    for (auto* t : r.e.FindObjectsOfType<ui::Text>(false))
        controls |= t->GetText().find("W A S D") != std::string::npos;
    EXPECT_TRUE(controls) << "the help names the keys";
    r.window.Key(SDLK_ESCAPE);
    r.window.Frames(30);
    // Taken after Escape and 30 more frames, to picture the lobby corner once the help has been
    // dismissed.
    EXPECT_TRUE(r.Shot("hud_lobby_corner.png", &error)) << error;
}

TEST(HUDPlayerInput, NoButtonCoversTheMeetingChatInput) {
    Round r;
    r.State(GameState::InGame);
    // The meeting is entered from play, as in a real match, so that the HUD goes through the
    // change of state and does not jump there from the lobby.
    r.State(GameState::MeetingReport);
    r.window.Frames(30);
    auto* chat = r.Find<HUDChatInput>();
    // Opened by a direct call, because this test is about where the controls lie and not about the
    // button that opens the chat.
    chat->Show(true);
    r.window.Frames(20);
    engine::Transform* field = r.Named("InputField");
    ASSERT_NE(field, nullptr);
    // Controls that may share the screen with the chat. One that is absent or inactive is passed
    // over, since it cannot cover the field. A new button near the chat should be added here by
    // its object name.
    for (const char* name : {"EmoteMenuButton", "LeaveButton", "SkipButton", "FishingInventory"}) {
        engine::Transform* other = r.Named(name);
        if (!other || !other->GetGameObject().ActiveInHierarchy()) continue;
        EXPECT_FALSE(RectOf(*field).Overlaps(RectOf(*other))) << name;
    }
    std::string error;
    EXPECT_TRUE(r.Shot("hud_meeting_chat.png", &error)) << error;
}

// Many lines: the feed scrolls, the newest line shows at the bottom and older ones are kept.
TEST(HUDPlayerInput, TheChatFeedScrollsToTheNewestLineAndKeepsTheOlderOnes) {
    Round r;
    auto* chat = r.Find<HUDChatInput>();
    chat->Show(true);
    r.window.Frames(20);
    for (int i = 0; i < 30; ++i) {
        GamePlayerChatMessageReceivedEvent m;
        m.playerId = 5;
        m.message = "line " + std::to_string(i);
        RaiseEvent(m);
    }
    // The position and the rects are read after these frames, so that the feed has had time to lay
    // out its new lines.
    r.window.Frames(10);
    ui::ScrollRect* scroll = chat->GetFeedScrollRect();
    ASSERT_NE(scroll, nullptr);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3f) << "at the bottom";
    int drawn = 0;
    // Each line adds 1 when it exists and its object is switched on, and an empty reference adds
    // 0. Lines scrolled out of sight count too, because ActiveSelf says nothing about the visible
    // area.
    for (auto& line : chat->feedLines) drawn += line && line->GetGameObject().ActiveSelf();
    EXPECT_EQ(drawn, 30) << "older lines are kept to scroll back to";
    ASSERT_FALSE(chat->feedLines.empty());
    const ScreenRect view = RectOf(scroll->GetTransform());
    const ScreenRect newest = RectOf(chat->feedLines.back()->GetTransform());
    // The newest line must lie inside the view from bottom to top, with one unit of slack for
    // rounding at each edge. The horizontal extent is not compared.
    EXPECT_GE(newest.y0, view.y0 - 1);
    EXPECT_LE(newest.y1, view.y1 + 1);
    std::string error;
    EXPECT_TRUE(r.Shot("hud_chat_scrolled.png", &error)) << error;
}

// A received message rings flat at a Core meeting's table and from the speaker elsewhere.
TEST(HUDPlayerInput, AReceivedMessagePlaysTheChatSoundFlatInACoreMeetingAndFromTheSpeakerElsewhere) {
    struct Case {
        GameMode mode;
        GameState state;
        bool positional;
    };
    // The rows show that mode and state decide together: Core alone stays positional in the lobby,
    // and a meeting alone stays positional in hide and seek. The sound goes flat for the pair of
    // Core and a meeting.
    for (const Case& c : std::vector<Case>{{GameMode::Core, GameState::Lobby, true},
                                           {GameMode::Core, GameState::MeetingEmergency, false},
                                           {GameMode::HideAndSeek, GameState::MeetingReport, true}}) {
        // A new screen for each row, so that neither messages nor state carry over from the row
        // before.
        Round r(c.mode);
        r.State(c.state);
        r.window.Frames(5);
        // Installed after the state change has settled, so sounds from setting up the round are
        // not in the recording. The shared pointer is kept here to read the list once the message
        // has been raised.
        auto sound = std::make_shared<audio::RecordingAudioDevice>();
        AudioManager::Instance()->SetDevice(sound);
        GamePlayerChatMessageReceivedEvent m;
        m.playerId = 5;
        m.message = "hello";
        RaiseEvent(m);
        int rung = 0;
        for (const auto& p : sound->started)
            if (p.clip == "Sounds/SFX/SFX_ChatNotification") {
                ++rung;
                EXPECT_EQ(p.positional, c.positional) << static_cast<int>(c.state);
            }
        // This count also guards the check inside the loop: with no matching clip started, the
        // positional comparison would never run and the row would pass unnoticed.
        EXPECT_EQ(rung, 1) << static_cast<int>(c.state);
    }
}

TEST(HUDPlayerInput, TheTaskListFoldsAndItsDescriptionsCollapseByTheirButtons) {
    Round r;
    // Written before the event is raised, so a handler that reads the runner's data finds the
    // start time in place.
    r.Runner().data.roundStartedAt = 1;
    GameRoundStartedEvent started;
    RaiseEvent(started);
    r.State(GameState::InGame);
    r.window.Frames(30);
    auto* list = r.Find<HUDTasks>();
    engine::Transform* fold = r.Named("CollapseTaskListButton");
    engine::Transform* describe = r.Named("CollapseDescriptionsButton");
    ASSERT_NE(fold, nullptr);
    ASSERT_NE(describe, nullptr);
    // These asserts fix the starting point. Both buttons must be on screen to be clicked, and the
    // list must be open for the first click to fold it.
    ASSERT_TRUE(fold->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(describe->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(list->IsVisible());
    r.window.Click(*fold);
    r.window.Frames(30);
    EXPECT_FALSE(list->IsVisible()) << "folded";
    EXPECT_TRUE(fold->GetGameObject().ActiveInHierarchy()) << "the fold button stays to unfold it";
    // The same button is clicked again, which works because folding hides the list and leaves the
    // button active.
    r.window.Click(*fold);
    r.window.Frames(30);
    EXPECT_TRUE(list->IsVisible());

    // Read instead of assumed, since the flag may start either way. What matters is that one click
    // flips it.
    const bool before = list->isCollapsedDescriptions;
    r.window.Click(*describe);
    EXPECT_EQ(list->isCollapsedDescriptions, !before);
    // The default handed to GetBool is the old value. If the click had stored nothing, the lookup
    // would return before and the comparison with !before would fail.
    EXPECT_EQ(StorageManager::Instance()->GetBool(HUDTasks::COLLAPSE_DESCRIPTIONS_CONFIG_KEY, before), !before)
        << "remembered on the device";
    const float z = list->expandDescriptionIcon->LocalRotation().EulerAngles().z;
    // Adding a full turn before the remainder brings a negative angle into the range from 0 to
    // 360, so -180 and 180 both read as 180. The icon is half a turn round when the descriptions
    // are collapsed and upright when they are not.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), list->isCollapsedDescriptions ? 180.0f : 0.0f, 0.5f);
    std::string error;
    EXPECT_TRUE(r.Shot("hud_task_list_buttons.png", &error)) << error;
}

// The round gauge on the screen: in hide and seek its dial shows from the round's first moment (and
// stays empty while the start lies ahead); other modes draw none.
TEST(HUDPlayerInput, HideAndSeekShowsTheRoundGaugeAndOtherModesDoNot) {
    struct Case {
        const char* what;
        GameMode mode;
        uint64_t roundStartedAt;  // the network clock reads 0 here: 1 lies ahead of it
        float filled;             // the share of the gauge's middle drawn in the fill's colour
    };
    // With the clock at 0, a start of 0 means no time has passed and a start of 1 lies in the
    // future. Both must leave the gauge unfilled, and the last row does the same for a mode
    // without the gauge.
    const Case cases[] = {
        {"a round just begun", GameMode::HideAndSeek, 0, 0.0f},
        {"a round whose start lies ahead of the clock", GameMode::HideAndSeek, 1, 0.0f},
        {"the core mode", GameMode::Core, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Round r(c.mode);
        // Set before the state changes, so that the gauge already has this start time when play
        // begins.
        r.Runner().data.roundStartedAt = c.roundStartedAt;
        r.State(GameState::InGame);
        r.window.Frames(30);
        auto* gauge = r.Find<UiHUDGameTimer>();
        ASSERT_NE(gauge, nullptr);
        // Visibility follows the mode alone: the second row and the core row have the same start
        // time and differ in the result.
        EXPECT_EQ(gauge->IsVisible(), c.mode == GameMode::HideAndSeek);
        const engine::Vector2 at = hudtest::WindowInput::Centre(gauge->GetTransform());
        const render::Texture& frame = testsupport::Frame(r.e);
        // A square of 30 by 30 pixels around the gauge's centre. It is small enough to stay within
        // the dial, so the shares below are not thinned by the background.
        const testsupport::ScreenRegion middle{int(at.x) - 15, int(at.y) - 15, int(at.x) + 15, int(at.y) + 15};
        // The gradient's end: (0.85, 0.2, 0.2).
        EXPECT_NEAR(testsupport::ShareOf(frame, middle, {217, 51, 51, 255}, 6), c.filled, 0.05f);
        if (c.mode == GameMode::HideAndSeek && c.filled == 0.0f) {
            // The dial: the same dark colour all over the gauge's middle, unlike the HUD around it.
            const render::Pixel dial = frame.AtScreen(int(at.x), int(at.y));
            // The centre pixel serves as the sample: more than 95% of the square must match it
            // within a tolerance of 4.
            EXPECT_GT(testsupport::ShareOf(frame, middle, dial, 4), 0.95f);
            // The channels must add up to less than 210, an average below 70. A pixel of (60, 70,
            // 75) gives 205 and passes.
            EXPECT_LT(dial.r + dial.g + dial.b, 3 * 70) << "a dark dial";
            std::string error;
            EXPECT_TRUE(r.Shot("hud_hide_and_seek_gauge.png", &error)) << error;
        }
    }
}

// The toast after a vote names whom the local player voted for.
TEST(HUDPlayerInput, TheVoteToastSaysWhomYouVotedFor) {
    Round r;
    r.State(GameState::InGame);
    r.State(GameState::MeetingReport);
    r.window.Frames(30);
    auto* box = r.Find<HUDStateMeetingVoteWidget>();
    ASSERT_NE(box, nullptr);
    // The player is given before the box is shown. Opening it directly skips the click on a
    // player's entry, which is not what this test is about.
    box->SetPlayer(r.bob);
    box->Show(true);
    r.window.Frames(5);
    ASSERT_NE(box->confirmButton.Get(), nullptr);
    r.window.Click(box->confirmButton->GetTransform());
    r.window.Frames(5);
    bool found = false;
    // The matches are gathered with |= because other toasts may be in the list and their order
    // does not matter.
    for (const auto& t : r.Toasts()) found |= t == "You voted for Bob.";
    EXPECT_TRUE(found);
}

TEST(HUDPlayerInput, TheLobbyPlayerListShowsTheLocalPlayerFirst) {
    Round r;
    r.window.Frames(5);
    engine::Transform* you = r.Named("LocalPlayer");
    ASSERT_NE(you, nullptr);
    auto* label = you->Find("Username")->GetGameObject().GetComponent<ui::Text>();
    // The label is made up of the place in the list, the name and a mark for the local player, and
    // the whole text is compared.
    EXPECT_EQ(label->GetText(), "1. Ann (you)");
    // The crown comes from isLeader, which the Round constructor sets on Ann and not on Bob.
    EXPECT_TRUE(you->Find("CrownIcon")->GetGameObject().ActiveSelf()) << "Ann leads";
    std::string error;
    EXPECT_TRUE(r.Shot("hud_lobby_players.png", &error)) << error;
}

}  // namespace
