/*
 * Tests small UI helpers, each on its own engine: version label, friend code copying, pasting,
 * opening addresses, exit and full screen buttons, notification badge and pointer relays. Most
 * tests build the widget, press its button or call it directly, and read the result from a
 * service, a label or a recording callback. The clipboard, user, event and localization services
 * are reached through Instance(), so tests set the state they rely on first. The launcher test
 * also changes process environment variables and puts them back after each launch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <optional>
#include <string>
#include <vector>

#include "core/CopyAndPasteService.h"
#include "core/EventManager.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "core/localization/LocalizationService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestKit.h"
#include "app/ClientSceneTemplates.h"
#include "ui/PopupMessage.h"
#include "online/HUDApplicationVersion.h"
#include "ui/utilities/HUDExitApplicationButton.h"
#include "ui/utilities/HUDFullScreenButton.h"
#include "ui/utilities/HUDOpenURLButton.h"
#include "ui/utilities/NotificationBadge.h"
#include "ui/utilities/OpenURL.h"
#include "ui/utilities/PasteFromClipBoard.h"
#include "ui/utilities/UIBlankRaycastable.h"
#include "ui/utilities/UIPointerDownHandler.h"
#include "ui/utilities/UIPointerUpHandler.h"
#include "online/UserToClipboard.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;

namespace {

TEST(HUDApplicationVersionTest, RedrawsInTheNewLanguageAndStopsListeningWhenGone) {
    Engine e;
    LocalizationService::Instance();
    HUDApplicationVersion* label = nullptr;
    e.Build([&] {
        GameObject* g = e.CreateObject("Version");
        g->AddComponent<ui::RectTransform>();
        g->AddComponent<ui::Text>();
        label = g->AddComponent<HUDApplicationVersion>();
    });
    ASSERT_TRUE(label->versionText);
    EXPECT_EQ(label->versionText->GetText(), "Version 1.0.0");
    LocalizationLanguageChangeEvent change;
    change.languageName = "PT";
    EventManager::Instance()->Trigger(change);
    // The two escaped bytes are the UTF-8 form of a with tilde. The letter o that follows is no
    // hex digit, so it ends the escape and the literal needs no split.
    EXPECT_EQ(label->versionText->GetText(), "Vers\xC3\xA3o 1.0.0");
    // Other objects may listen to the same event, so the test compares with this count instead of
    // expecting zero.
    const int listeners = EventManager::Instance()->ListenerCount<LocalizationLanguageChangeEvent>();
    engine::Destroy(&label->GetGameObject());
    // The count is read only after a frame, so the label may be torn down during the step and need
    // not be gone as soon as Destroy returns.
    e.Step(1.0f / 60);
    EXPECT_EQ(EventManager::Instance()->ListenerCount<LocalizationLanguageChangeEvent>(), listeners - 1);
    change.languageName = "EN";
    // Nothing is expected of this call except that it returns: a listener left behind would be run
    // for a label that no longer exists.
    EventManager::Instance()->Trigger(change);
}

// Sets up a copy button for the friend code tests. The UI templates are registered first so that a
// toast can be built, and the clipboard is filled with a known word, so that "nothing copied"
// shows as that word still being there. Toasts are counted as PopupMessage objects in the engine.
struct FriendCodeTest : ::testing::Test {
    Engine e;
    UserToClipboard* copier = nullptr;
    ui::Button* button = nullptr;
    void SetUp() override {
        ClientSceneTemplates::RegisterUiTemplates(e);
        GameObject* g = e.CreateObject("Copy");
        button = g->AddComponent<ui::Button>();
        copier = g->AddComponent<UserToClipboard>();
        CopyAndPasteService::Instance()->CopyToClipboard("before");
    }
    size_t Toasts() { return e.FindObjectsOfType<PopupMessage>(true).size(); }
};

TEST_F(FriendCodeTest, GuestsAndUsersWithoutACodeCopyNothing) {
    // The three presses cover three separate states: no user set by the test, a user whose code
    // was never assigned, and a user whose code is an empty string. All of them must leave the
    // clipboard and the toast count alone.
    button->Press();
    ApiUser noCode;
    noCode.id = 7;
    noCode.name = "Ana";
    UserService::Instance()->SetUser(noCode, false);
    button->Press();
    noCode.friend_code = "";
    UserService::Instance()->SetUser(noCode, false);
    button->Press();
    EXPECT_EQ(CopyAndPasteService::Instance()->PasteFromClipboard(), "before");
    EXPECT_EQ(Toasts(), 0u);
}

TEST_F(FriendCodeTest, CopiesTheWholeCodeAndSaysSo) {
    ApiUser user;
    user.id = 7;
    user.name = "Ana";
    // The code contains the user name and a # part, so copying only one side of it would fail the
    // comparison.
    user.friend_code = "Ana#1234";
    UserService::Instance()->SetUser(user, false);
    button->Press();
    EXPECT_EQ(CopyAndPasteService::Instance()->PasteFromClipboard(), "Ana#1234");
    auto toasts = e.FindObjectsOfType<PopupMessage>(true);
    // Must stop the test on a mismatch, because the next line indexes the first element.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->messageLabel->GetText(), "Friend code copied!");
}

TEST(PasteFromClipBoardTest, ReplacesTheFieldTextWithTheCaretAtTheEnd) {
    Engine e;
    PasteFromClipBoard* paste = nullptr;
    ui::Button* button = nullptr;
    ui::InputField* field = nullptr;
    e.Build([&] {
        field = e.CreateObject("Field")->AddComponent<ui::InputField>();
        // The limit is shorter than the nine characters pasted below, so K7Q2Z9XYZ is cut to its
        // first six and the caret ends at 6.
        field->characterLimit = 6;
        GameObject* g = e.CreateObject("Paste");
        button = g->AddComponent<ui::Button>();
        paste = g->AddComponent<PasteFromClipBoard>();
        paste->pasteButton = button;
        paste->inputField = field;
    });
    // Existing text tells replacing from inserting: none of it may remain after the paste.
    field->SetText("old text");
    CopyAndPasteService::Instance()->CopyToClipboard("K7Q2Z9XYZ");
    button->Press();
    EXPECT_EQ(field->GetText(), "K7Q2Z9");  // the field's limit holds
    EXPECT_EQ(field->CaretPosition(), 6);
    // A second enable registers nothing more.
    paste->SetEnabled(false);
    paste->SetEnabled(true);
    // Going through disable and enable must leave exactly one listener, otherwise one press would
    // paste several times.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    paste->inputField = nullptr;
    // With no field set, Paste has to return without touching one. Getting past this line is the
    // whole check.
    paste->Paste();
}

TEST(HUDOpenURLButtonTest, OpensOnlyAPlainNonEmptyAddress) {
    Engine e;
    std::vector<std::string> opened;
    // The replaced opener only records addresses, so no browser is started and the list shows
    // exactly what got through.
    OpenURL::SetOpener(e, [&](const std::string& url) { opened.push_back(url); });
    HUDOpenURLButton* link = nullptr;
    ui::Button* button = nullptr;
    e.Build([&] {
        GameObject* g = e.CreateObject("Link");
        button = g->AddComponent<ui::Button>();
        link = g->AddComponent<HUDOpenURLButton>();
    });
    // The address is not set yet, so this press must not reach the opener.
    button->Press();
    link->URL = "https://example.org/news";
    button->Press();
    // Refused because it is no address: a command line launcher would read a leading dash as an
    // option. The next two calls try a line break inside an otherwise good address and an empty
    // one.
    OpenURL::TryOpenURL("--help");
    OpenURL::TryOpenURL("https://example.org/\nx");
    OpenURL::TryOpenURL("");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/news"}));
}

// The system launcher's fate, from a stand-in "xdg-open" on the search path that exits with a
// given status, or from none at all; without a display no launcher is asked.
TEST(OpenURLTest, LaunchOutcomeFollowsTheSystemLauncher) {
    testsupport::TempDir dir;
    // Copies the value into a string, since the pointer from getenv may not survive a later
    // setenv. An empty optional keeps "not set" apart from "set to nothing".
    auto saved = [](const char* name) {
        return std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
    };
    const auto savedPath = saved("PATH"), savedDisplay = saved("DISPLAY"), savedWayland = saved("WAYLAND_DISPLAY");
    // Also used below to apply a case's display values: a missing value removes the variable,
    // while an empty string sets it to empty, which the last case depends on.
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    struct Case {
        const char* what;
        int exitStatus;       // -1: no launcher on the path
        const char* display;  // DISPLAY; nullptr: no graphical session
        const char* wayland;  // WAYLAND_DISPLAY
        OpenURL::Outcome outcome;
    };
    // The rows vary one condition at a time. Either display variable is enough for a launch, exit
    // status 0 counts as opened and 3 as failed. The last two rows have a launcher that would
    // succeed, so their failure can only come from the missing or empty display.
    const Case cases[] = {
        {"a browser took it", 0, ":0", nullptr, OpenURL::Outcome::Opened},
        {"a browser took it under Wayland", 0, nullptr, "wayland-0", OpenURL::Outcome::Opened},
        {"the launcher found no browser", 3, ":0", nullptr, OpenURL::Outcome::Failed},
        {"no launcher at all", -1, ":0", nullptr, OpenURL::Outcome::Failed},
        {"a launcher that claims success without a display", 0, nullptr, nullptr, OpenURL::Outcome::Failed},
        {"an empty display", 0, "", "", OpenURL::Outcome::Failed},
    };
    Engine e;
    uint64_t serial = OpenURL::LastLaunch().serial;
    EXPECT_EQ(serial, 0u) << "nothing handed over yet";
    for (const Case& c : cases) {
        // Each case has its own directory, so the case without a launcher cannot find the script
        // written for an earlier one.
        const auto bin = dir.Path() / c.what;
        std::filesystem::create_directories(bin);
        if (c.exitStatus >= 0) {
            // The stream is a temporary and closes at the end of this statement. That matters
            // because the script must be completely written, and on Linux a file still open for
            // writing cannot be executed.
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << c.exitStatus << "\n";
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        // The path holds only this directory, so an installed xdg-open is never found. The script
        // still runs because it names /bin/sh in full and exit is built into the shell.
        setenv("PATH", bin.c_str(), 1);
        restore("DISPLAY", c.display ? std::optional<std::string>(c.display) : std::nullopt);
        restore("WAYLAND_DISPLAY", c.wayland ? std::optional<std::string>(c.wayland) : std::nullopt);
        OpenURL::TryOpenURL("https://example.org/login?state=abc");
        // The environment goes back before the outcome is known, so the launch must have picked up
        // its path and display by the time TryOpenURL returns.
        restore("PATH", savedPath);
        restore("DISPLAY", savedDisplay);
        restore("WAYLAND_DISPLAY", savedWayland);
        OpenURL::Launch launch = OpenURL::LastLaunch();
        // Every attempt raises the serial by one, including those that fail for lack of a launcher
        // or display, so a caller can tell a new result from an old one.
        EXPECT_EQ(launch.serial, ++serial) << c.what;
        EXPECT_EQ(launch.url, "https://example.org/login?state=abc") << c.what;
        // The launcher runs on its own; its end is seen by a later look.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Asking again is enough to notice that the launcher has ended; no engine step is needed.
        // If it hangs, the loop gives up after 20 s and the outcome, still Pending, fails the
        // check below.
        while (launch.outcome == OpenURL::Outcome::Pending && std::chrono::steady_clock::now() < deadline)
            launch = OpenURL::LastLaunch();
        EXPECT_EQ(launch.outcome, c.outcome) << c.what;
    }
}

// A replaced opener: its launch is taken unless it reports a failure; a refused address fails.
TEST(OpenURLTest, ReplacedOpenerReportsItsFailure) {
    Engine e;
    bool fail = false;
    OpenURL::SetOpener(e, [&](const std::string&) {
        // Reported from inside the opener, while the launch is being made, so the failure lands on
        // that launch. An opener that returns without reporting counts as Opened.
        if (fail) OpenURL::ReportFailure();
    });
    OpenURL::TryOpenURL("https://example.org/a");
    EXPECT_EQ(OpenURL::LastLaunch().outcome, OpenURL::Outcome::Opened);
    fail = true;
    OpenURL::TryOpenURL("https://example.org/b");
    EXPECT_EQ(OpenURL::LastLaunch().outcome, OpenURL::Outcome::Failed);
    EXPECT_EQ(OpenURL::LastLaunch().url, "https://example.org/b");
    // Switched off again so that the next failure can only come from the address being refused,
    // not from the opener.
    fail = false;
    OpenURL::TryOpenURL("--help");
    EXPECT_EQ(OpenURL::LastLaunch().outcome, OpenURL::Outcome::Failed);
    // The refused address still used up a number: a, b and --help make three.
    EXPECT_EQ(OpenURL::LastLaunch().serial, 3u);
    EXPECT_EQ(OpenURL::LastLaunch().url, "") << "a refused address is not shown";
}

TEST(SmallButtonsTest, ExitQuitsFullScreenHidesAndBadgeShowsItsValue) {
    Engine e;
    GameObject* exit = e.CreateObject("Exit");
    auto* exitButton = exit->AddComponent<ui::Button>();
    exit->AddComponent<HUDExitApplicationButton>();
    EXPECT_FALSE(e.QuitRequested());
    exitButton->Press();
    EXPECT_TRUE(e.QuitRequested());

    GameObject* full = e.CreateObject("FullScreen");
    full->AddComponent<ui::RectTransform>();
    full->AddComponent<HUDFullScreenButton>();
    // The button hides its own object as soon as it is added, with no press or frame in between.
    EXPECT_FALSE(full->ActiveSelf());

    NotificationBadge* badge = nullptr;
    e.Build([&] {
        GameObject* g = e.CreateObject("Badge");
        g->AddComponent<ui::RectTransform>();
        g->AddComponent<ui::Image>();
        // The label is a child of the badge object and exists before the badge is added. The test
        // never assigns mainImage or valueLabel, so the badge has to find both by itself.
        GameObject::Create("BadgeLabel", &g->GetTransform())->AddComponent<ui::Text>();
        badge = g->AddComponent<NotificationBadge>();
    });
    ASSERT_TRUE(badge->mainImage);
    ASSERT_TRUE(badge->valueLabel);
    badge->SetValue(12);
    EXPECT_EQ(badge->valueLabel->GetText(), "12");
    // Negative numbers are shown as they are, neither clamped nor hidden. The text overload below
    // is likewise passed through unchanged.
    badge->SetValue(-3);
    EXPECT_EQ(badge->valueLabel->GetText(), "-3");
    badge->SetValue("99+");
    EXPECT_EQ(badge->valueLabel->GetText(), "99+");
}

TEST(UIBlankRaycastableTest, BlocksTouchesBehindAndRelaysPressAndRelease) {
    Engine e;
    testsupport::InstallUi(e, 320, 240);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    input::ScriptedInput script(input::Input::Current());
    auto* behind = testsupport::MakeImage(canvas->GetTransform(), "Behind", 0, 0, 100, 100, engine::Color::White());
    auto* button = behind->GetGameObject().AddComponent<ui::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Has the same rectangle as the button and is created after it on the same canvas, so it lies
    // on top. It has no image, which leaves UIBlankRaycastable as the part that catches the
    // pointer.
    auto* cover = testsupport::MakeRect(canvas->GetTransform(), "Cover", 0, 0, 100, 100);
    cover->GetGameObject().AddComponent<UIBlankRaycastable>();
    auto* down = cover->GetGameObject().AddComponent<UIPointerDownHandler>();
    auto* up = cover->GetGameObject().AddComponent<UIPointerUpHandler>();
    std::vector<std::string> log;
    down->onPointerDown.AddListener([&] { log.push_back("down"); });
    up->onPointerUp.AddListener([&] { log.push_back("up"); });

    // Press and release are given in separate frames, so the UI sees them as two changes in order.
    // The cover relays both, and the button behind gets no click.
    script.MouseDown(0, {50, 50});
    e.Step(1.0f / 60);
    script.MouseUp(0, {50, 50});
    e.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 0);

    // The same touch is repeated without the cover. The click now arriving proves that the point
    // does hit the button and that the cover was what held it back before.
    cover->GetGameObject().SetActive(false);
    script.MouseDown(0, {50, 50});
    e.Step(1.0f / 60);
    script.MouseUp(0, {50, 50});
    e.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
