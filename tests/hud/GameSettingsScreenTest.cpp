// The match's settings screen worked through the window's events: Escape opens it when nothing
// else holds the keys and closes it again, an open overlay takes Escape first, the open screen
// holds the keyboard, its back button closes it, and its exit button asks to leave the match.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/TransformExtensions.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "hud/GameSettingsWidget.h"
#include "hud/HUDChatInput.h"
#include "platform/ui/InputField.h"
#include "hud/HUDMinimap.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudMatchFixture.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/WindowInputKit.h"
#include "ui/PopupEvents.h"

namespace {

using engine::Vector2;
using hudtest::GameScreen;

// The member order matters: `kit` is built from `s.e`, so `s` has to be constructed before it. The
// widget pointer is found in SetUp and used by the helpers and by the tests.
struct GameSettingsScreenTest : ::testing::Test {
    GameScreen s{{}, true};
    testsupport::WindowInputKit kit{s.e};
    GameSettingsWidget* settings = nullptr;

    // Each test starts in play with four players and the settings shut. The ASSERT lines make a
    // failed setup stop the test before `settings` is dereferenced in its body.
    void SetUp() override {
        ASSERT_TRUE(kit.Ready());
        SceneLoadedEvent loaded;
        loaded.name = "GameScene";
        EventManager::Instance()->Trigger(loaded);
        // Player 1, named P1, is the local one; the other three only fill the match.
        for (uint8_t id = 1; id <= 4; ++id) s.match->AddPlayer(id, "P" + std::to_string(id), id == 1);
        s.Configure();
        s.State(GameState::InGame);
        s.Frames(5);
        settings = s.Find<GameSettingsWidget>();
        ASSERT_NE(settings, nullptr);
        // Escape toggles the screen, so the tests rely on it being shut here: the first free
        // Escape then opens it.
        ASSERT_FALSE(settings->IsVisible());
    }
    // Finds a child of the settings by name and gives the point to click. A missing child is
    // recorded as a failure but does not stop the test; the click then goes to the zero vector.
    Vector2 Centre(const char* name) {
        engine::Transform* t = TransformExtensions::FindRecursive(&settings->GetTransform(), name);
        EXPECT_NE(t, nullptr) << name;
        return t ? CentreOf(t->GetGameObject()) : Vector2{};
    }
    // Averages two diagonally opposite corners, which gives the middle whatever the pivot is.
    // Corners at (100, 40) and (300, 100) give (200, 70). An object without a RectTransform gives
    // the zero vector and records no failure.
    static Vector2 CentreOf(engine::GameObject& g) {
        auto* rt = g.GetComponent<ui::RectTransform>();
        if (!rt) return {};
        auto c = rt->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // The ASSERT leaves only this helper, not the calling test, so a failed opening is reported
    // and the caller still runs its next lines.
    void OpenByEscape() {
        kit.Tap("Escape");
        s.Frames(20);
        ASSERT_TRUE(settings->IsVisible());
    }
};

TEST_F(GameSettingsScreenTest, EscapeOpensAndClosesItAndTheOpenScreenHoldsTheKeys) {
    InputService* input = InputService::Instance();
    // The baseline: without it, the blocked keys after opening could be something left over from
    // setup.
    EXPECT_FALSE(input->ShouldBlockKeyBoardInputs());
    OpenByEscape();
    EXPECT_TRUE(input->ShouldBlockKeyBoardInputs()) << "no walking or use keys under the settings";
    for (const char* part : {"TranslationDropdown", "QualityDropdown", "MusicToggle", "EffectToggle", "FpsToggle",
                             "HapticToggle", "ClickToMoveToggle", "ExitButton"}) {
        engine::Transform* t = TransformExtensions::FindRecursive(&settings->GetTransform(), part);
        ASSERT_NE(t, nullptr) << part;
        // ActiveInHierarchy also fails when a parent is switched off, so a control that exists
        // under a hidden panel does not pass.
        EXPECT_TRUE(t->GetGameObject().ActiveInHierarchy()) << part;
    }
    EXPECT_EQ(TransformExtensions::FindRecursive(&settings->GetTransform(), "RegionDropdown"), nullptr)
        << "matchmaking choices are the main menu's";
    std::string error;
    EXPECT_TRUE(s.Shot("game_settings_screen", &error)) << error;

    kit.Tap("Escape");
    s.Frames(20);
    EXPECT_FALSE(settings->IsVisible());
    EXPECT_FALSE(input->ShouldBlockKeyBoardInputs()) << "the keys come back";
}

// What is open takes Escape, and the settings stay shut; the next Escape opens them. A chat
// shown in play closes even when nothing is typed in it.
TEST_F(GameSettingsScreenTest, AnOpenOverlayTakesEscapeFirst) {
    // `isOpen` is read twice for a case: it must be true before Escape and false after it, so a
    // case whose overlay never opened cannot pass.
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };
    auto* minimap = s.Find<HUDMinimap>();
    ASSERT_NE(minimap, nullptr);
    // The cases share one scene and run in this order, so each starts from the state the one
    // before it left. The meeting chat case, for instance, leaves the match in MeetingReport.
    const Case cases[] = {
        {"minimap", [&] { kit.Tap("M"); }, [&] { return minimap->IsVisible(); }},
        {"the meeting chat's text field",
         [&] {
             s.State(GameState::MeetingReport, 60000, 2);
             s.Frames(30);
             auto* chat = s.Find<HUDChatInput>();
             ASSERT_TRUE(chat && chat->IsVisible());
             // The click gives the field focus, and focus is what this case checks. In a meeting
             // Escape leaves the chat visible, so testing visibility would fail here.
             kit.Click(CentreOf(chat->inputField->GetGameObject()));
         },
         [&] { return s.Find<HUDChatInput>()->inputField->IsFocused(); }},
        {"the chat left shown over the round after a meeting",
         [&] {
             s.State(GameState::MeetingReport, 60000, 2);
             s.Frames(30);
             // Escape in the meeting takes the focus away and leaves the chat shown.
             kit.Tap("Escape");
             s.Frames(20);
             s.State(GameState::InGame);
             s.Frames(30);
             auto* chat = s.Find<HUDChatInput>();
             ASSERT_TRUE(chat && chat->IsVisible());
             ASSERT_FALSE(chat->IsFocused());
             // The Escape pressed during the meeting must have been used up by the chat; had it
             // also opened the settings, the case would start from the wrong state.
             ASSERT_FALSE(settings->IsVisible());
         },
         [&] { return s.Find<HUDChatInput>()->IsVisible(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        s.Frames(20);
        ASSERT_TRUE(c.isOpen());
        // Three presses per case: this one closes the overlay, the one in OpenByEscape opens the
        // settings, and the last shuts them again for the next case.
        kit.Tap("Escape");
        s.Frames(20);
        EXPECT_FALSE(c.isOpen());
        EXPECT_FALSE(settings->IsVisible());
        OpenByEscape();
        kit.Tap("Escape");
        s.Frames(20);
    }
}

TEST_F(GameSettingsScreenTest, BackButtonAndTheMatchsHideAllCloseIt) {
    struct Case {
        const char* what;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"back button", [&] { kit.Click(Centre("BackButton")); }},
        {"hide all", [] { RaiseEvent(GameHideAllPopupsEvent{}); }},
    };
    // The second round opens the screen again after the back button closed it, so it also shows
    // that closing this way does not stop a later opening.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenByEscape();
        c.close();
        s.Frames(20);
        EXPECT_FALSE(settings->IsVisible());
        EXPECT_FALSE(InputService::Instance()->ShouldBlockKeyBoardInputs());
    }
}

TEST_F(GameSettingsScreenTest, ExitButtonAsksToLeaveTheMatch) {
    // The recorder has to exist before the click to catch the event the button raises.
    hudtest::Recorder<PopupConfirmationEvent> asked;
    OpenByEscape();
    kit.Click(Centre("ExitButton"));
    s.Frames(5);
    ASSERT_EQ(asked.seen.size(), 1u);
    const PopupConfirmationEvent& e = asked.seen[0];
    EXPECT_EQ(e.popupType, PopupType::Confirmation);
    auto* loc = LocalizationService::Instance();
    // Comparing with the service's own translation keeps the check independent of the language in
    // use.
    EXPECT_EQ(e.description, loc->Translate("leave_confirmation"));
    EXPECT_EQ(e.confirmButtonText, loc->Translate("yes"));
    EXPECT_EQ(e.cancelButtonText, loc->Translate("cancel"));
    // The callback only has to be present. It is not called, so the test covers the request to
    // leave and not the leaving.
    EXPECT_TRUE(bool(e.onConfirm));
}

}  // namespace
