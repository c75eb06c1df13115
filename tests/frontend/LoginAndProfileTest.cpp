/*
 * Checks signing in, the guest's restrictions, the name and avatar choosers and the profile screen
 * against a local backend. The test bed starts that backend, loads the main menu and records
 * opened addresses and requested popups, which the tests then read. A login runs from a popup
 * button to an opened address, through the submitted sign-in page and back into UserService, whose
 * state the widgets follow. Backend answers arrive in real time, so those steps wait with Pump,
 * while animations are given a fixed number of frames. Guest choices are checked in local storage,
 * where they are kept without an account.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frontend/HUDProfileStatEntry.h"
#include "platform/ui/RectTransform.h"

#include "core/CopyAndPasteService.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "frontend/AvatarChooserWidget.h"
#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "ui/MenuParts.h"
#include "frontend/HUDAvatarEntry.h"
#include "frontend/HUDAvatarImage.h"
#include "frontend/HUDPartySlot.h"
#include "platform/render/Sprite.h"
#include "frontend/FriendCodeChooserWidget.h"
#include "platform/input/Input.h"
#include "core/SceneLoadedEvent.h"
#include "core/input/InputService.h"
#include "core/EventManager.h"
#include "platform/ui/InputField.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowInputKit.h"
#include "frontend/GuestBlockerPopup.h"
#include "frontend/Header.h"
#include "frontend/HUDFriendCodeText.h"
#include "frontend/LoginPopup.h"
#include "frontend/ProfileScreen.h"
#include "frontend/MainMenuWidget.h"
#include "frontend/UIButtonGuestBlocker.h"
#include "frontend/UISetActiveOnLogged.h"
#include "online/UserService.h"
#include "tests/frontend/FrontendTestBed.h"
#include "ui/PopupRequests.h"
#include "ui/utilities/OpenURL.h"

namespace {

// One key serves both as the account the backend signs in and as the key of users set by hand,
// which lets a test compare the two.
const char* kAnnKey = "uk-7f3c9a2e5b814d60a1c2";

// Adds nothing to the test bed; it gives these tests a suite name of their own.
class LoginAndProfileTest : public fetest::FrontendTestBed {};

TEST_F(LoginAndProfileTest, LoginPopupSignsInThroughTheBrowserAndCloses) {
    Open(PopupType::Login);
    Frames(20);
    auto* popup = Find<LoginPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsVisible());
    // Outside the embed, without a Discord token: no Discord button; the other three are shown.
    EXPECT_FALSE(popup->discordNormal->IsVisible());
    EXPECT_FALSE(popup->discordEmbedOption->IsVisible());
    EXPECT_TRUE(popup->zeltButton->IsVisible());
    EXPECT_TRUE(popup->googleButton->IsVisible());
    EXPECT_TRUE(popup->facebookButton->IsVisible());
    testsupport::WriteScreenshot("login_popup");

    // The backend must know whom to sign in before the page is submitted, since the key checked
    // below comes back through that login.
    backend.SetLoginUser(kAnnKey);
    popup->OnTriggerGoogle();
    // Exactly one address, and an assertion, because the next line indexes the list.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(Browse(opened[0]), 200);
    // The sign-in result comes back over the network, so frames are stepped until it has arrived
    // instead of for a fixed count.
    ASSERT_TRUE(Pump([] { return UserService::Instance()->IsLoggedIn(); }));
    EXPECT_EQ(UserService::Instance()->GetUserKey(), kAnnKey);
    // Half a second of frames lets the popup finish closing before it is checked and the menu is
    // pictured.
    Frames(30);
    EXPECT_FALSE(popup->IsVisible());
    testsupport::WriteScreenshot("main_menu_after_login");
}

// A click on "Log in with an account" when no browser takes the address: the popup says so and
// shows the whole address, which its Copy button puts on the clipboard; a browser that takes the
// next try leaves the notice hidden.
TEST_F(LoginAndProfileTest, LoginPopupShowsTheAddressWhenNoBrowserOpens) {
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    // The opener below captures this by reference, so changing it later turns the same opener from
    // failing into working.
    bool browserMissing = true;
    // Replaces the test bed's opener but keeps filling the same list, so the address shown can be
    // compared with the one that was tried.
    OpenURL::SetOpener(e, [&](const std::string& url) {
        opened.push_back(url);
        if (browserMissing) OpenURL::ReportFailure();
    });
    Open(PopupType::Login);
    Frames(20);
    auto* popup = Find<LoginPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->browserNotice.Get(), nullptr);
    EXPECT_FALSE(popup->browserNotice->IsVisible()) << "no notice before a login";
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    auto centre = [](const engine::GameObject& g) {
        auto corners = g.GetComponent<ui::RectTransform>()->GetWorldCorners();
        return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    kit.Click(centre(popup->zeltButton->GetGameObject()));
    Frames(5);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("/user/login/zelt?platform="), std::string::npos) << opened[0];
    EXPECT_TRUE(popup->IsVisible()) << "the popup stays for the login";
    ASSERT_TRUE(popup->browserNotice->IsVisible());
    engine::Transform& notice = popup->browserNotice->GetTransform();
    auto* message = notice.Find("Message")->GetGameObject().GetComponent<ui::Text>();
    EXPECT_EQ(message->GetText(), "No browser opened. To log in, open this address in your browser:");
    ui::Text* address = popup->browserAddress.Get();
    ASSERT_NE(address, nullptr);
    // Cut into lines that fit the label, nothing lost or added.
    std::string shown = address->GetText();
    // The label holds line breaks that are not part of the address. With them removed the text
    // must equal the address that was tried, character for character.
    std::erase(shown, '\n');
    EXPECT_EQ(shown, opened[0]);
    // Half a unit of slack absorbs rounding in the text layout.
    EXPECT_LE(address->RenderedWidth(), address->GetRectTransform()->GetRect().width + 0.5f);
    EXPECT_LE(address->RenderedHeight(), address->GetRectTransform()->GetRect().height + 0.5f);
    testsupport::WriteScreenshot("login_popup_without_browser");

    // Puts known other text on the clipboard first, so that finding the address there afterwards
    // can only be the Copy button's doing.
    CopyAndPasteService::Instance()->CopyToClipboard("something else");
    kit.Click(centre(notice.Find("CopyButton")->GetGameObject()));
    EXPECT_EQ(CopyAndPasteService::Instance()->PasteFromClipboard(), opened[0]);

    // From here the opener takes the address without reporting a failure.
    browserMissing = false;
    kit.Click(centre(popup->googleButton->GetGameObject()));
    Frames(5);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(popup->browserNotice->IsVisible()) << "a browser took the second try";
}

// The system launcher, not a test opener: where no browser can be launched (no display, whatever
// the launcher claims; or no launcher at all) the popup shows the notice with the login address.
TEST_F(LoginAndProfileTest, LoginPopupShowsTheAddressWhenTheSystemCannotLaunchABrowser) {
    testsupport::TempDir dir;
    // Reads a variable as an optional, which keeps "not set" apart from "set to an empty text".
    // Restoring needs that difference.
    auto saved = [](const char* name) {
        return std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
    };
    const auto savedPath = saved("PATH"), savedDisplay = saved("DISPLAY"), savedWayland = saved("WAYLAND_DISPLAY");
    // The counterpart of saved: an empty optional removes the variable instead of setting it to an
    // empty text.
    auto set = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    struct Case {
        const char* what;
        bool launcher;        // a stand-in "xdg-open" that exits with success
        const char* display;  // nullptr: no graphical session
    };
    const Case cases[] = {
        {"no display, a launcher that claims success", true, nullptr},
        {"a display, no launcher", false, ":0"},
    };
    // Clearing the opener installed by the test bed hands addresses to the system launcher.
    OpenURL::SetOpener(e, nullptr);
    Open(PopupType::Login);
    Frames(20);
    auto* popup = Find<LoginPopup>();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        // Each case gets its own directory, so the launcher written for the first case cannot be
        // found through PATH in the second.
        const auto bin = dir.Path() / (c.launcher ? "with" : "without");
        std::filesystem::create_directories(bin);
        if (c.launcher) {
            // The unnamed stream is destroyed at the end of this statement, which closes the file
            // before its permissions are set and before anything runs it.
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        set("PATH", bin.string());
        set("DISPLAY", c.display ? std::optional<std::string>(c.display) : std::nullopt);
        // Removed in both cases, so that DISPLAY alone decides whether there is a graphical
        // session, whatever the machine running the test has set.
        unsetenv("WAYLAND_DISPLAY");
        // The login starts while the changed environment is in place. The saved values go back
        // directly after the call, before any assertion can leave the test early.
        popup->OnTriggerZeltcorp();
        set("PATH", savedPath);
        set("DISPLAY", savedDisplay);
        set("WAYLAND_DISPLAY", savedWayland);
        // The launch failure may be noticed only some frames after the click, hence the wait.
        ASSERT_TRUE(Pump([&] { return popup->browserNotice->IsVisible(); })) << c.what;
        Frames(5);
        // Compared only up to "state=", because the value after it belongs to the single login
        // attempt and is not known here.
        EXPECT_EQ(
            popup->BrowserAddress().rfind("http://" + backend.Domain() + "/user/login/zelt?platform=linux&state=", 0),
            0u)
            << c.what << ": " << popup->BrowserAddress();
        auto* message = popup->browserNotice->GetTransform().Find("Message")->GetGameObject().GetComponent<ui::Text>();
        EXPECT_EQ(message->GetText(), "No browser opened. To log in, open this address in your browser:") << c.what;
        EXPECT_TRUE(popup->IsVisible()) << c.what;
    }
    EXPECT_FALSE(UserService::Instance()->IsLoggedIn());
}

TEST_F(LoginAndProfileTest, DiscordRequestStartsTheTokenLoginWithoutAClick) {
    auto* login = ZeltLoginSdk::LoginService::Instance();
    // The base provider type is cast down to reach the token setter. The token has to be there
    // before the request is raised, since the popup picks its Discord option by it.
    dynamic_cast<ZeltLoginSdk::DiscordProvider*>(login->GetProvider("discord"))->SetAccessToken("embed-token");
    PopupLoginEvent request;
    request.popupType = PopupType::Login;
    // With this flag the popup starts the Discord login by itself; the test presses no button
    // afterwards.
    request.triggerDiscord = true;
    EventManager::Instance()->Trigger(request);
    Frames(20);
    auto* popup = Find<LoginPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->discordEmbedOption->IsVisible());
    EXPECT_FALSE(popup->discordNormal->IsVisible());
    ASSERT_TRUE(Pump([] { return UserService::Instance()->IsLoggedIn(); }));
    // The token travels in the request path. Exactly one request shows that opening the popup did
    // not start the login twice.
    EXPECT_EQ(backend.CountRequests("/api/validate/discord/embed-token"), 1u);
    // A token login needs no browser, so no address may have been opened.
    EXPECT_TRUE(opened.empty());
}

TEST_F(LoginAndProfileTest, FailedLoginKeepsThePopupOpen) {
    Open(PopupType::Login);
    Frames(5);
    auto* popup = Find<LoginPopup>();
    ASSERT_NE(popup, nullptr);
    // Changed only after the popup has opened with the valid platform, so that it is the login
    // attempt that fails and not the opening.
    ZeltLoginSdk::LoginService::Instance()->SetPlatform("unknown");
    popup->OnTriggerZeltcorp();
    Frames(5);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_FALSE(UserService::Instance()->IsLoggedIn());
}

TEST_F(LoginAndProfileTest, GuestGating) {
    engine::GameObject* g = e.CreateObject("Gated");
    g->AddComponent<ui::RectTransform>();
    auto* button = g->AddComponent<ui::Button>();
    auto* blocker = g->AddComponent<UIButtonGuestBlocker>();
    int ran = 0;
    blocker->AddClickLoggedListener([&] { ++ran; });
    // An object that follows the login state on its own, checked beside the button through the
    // whole test.
    engine::GameObject* onlyLogged = e.CreateObject("OnlyLogged");
    auto* element = onlyLogged->AddComponent<UISetActiveOnLogged>();
    Frames(1);
    // Drops popups recorded earlier, because the comparison below expects the press to be the only
    // source.
    popups.clear();
    button->Press();
    EXPECT_EQ(ran, 0);
    // For a guest the press is diverted: the listener does not run, and exactly one request for
    // the guest blocker is made.
    EXPECT_EQ(popups, std::vector<PopupType>{PopupType::GuestBlocker});
    Frames(20);
    auto* guestBlocker = Find<GuestBlockerPopup>();
    ASSERT_NE(guestBlocker, nullptr);
    EXPECT_TRUE(guestBlocker->IsVisible());
    testsupport::WriteScreenshot("guest_blocker_popup");
    EXPECT_FALSE(element->IsVisible());

    ApiUser user;
    user.key = kAnnKey;
    user.friend_code = "Ann#4242";
    // No frame is stepped between this call and the checks, so the blocker must close and the
    // element must appear within the call itself.
    UserService::Instance()->SetUser(user, true);
    EXPECT_FALSE(guestBlocker->IsVisible());
    EXPECT_TRUE(element->IsVisible());
    // The same button and listener as before; only the login state has changed, and now the press
    // goes through.
    button->Press();
    EXPECT_EQ(ran, 1);
    // Logging out must take effect at once as well, again without a frame in between.
    UserService::Instance()->LogoutUser(true);
    EXPECT_FALSE(element->IsVisible());
}

TEST(FriendCodeTest, NameFilter) {
    struct Case {
        const char* input;
        const char* saved;
    };
    // Spaces and accented letters are dropped, while ASCII letters and punctuation stay: "José"
    // becomes "Jos" and "a b/c" becomes "ab/c". A name made only of spaces and accented letters
    // ends up empty.
    const Case cases[] = {
        {"Cool Name!", "CoolName!"}, {"José", "Jos"}, {"a b/c", "ab/c"}, {"!!!", "!!!"}, {"  é à ", ""},
        {"(x):$y", "(x):$y"}};
    for (const auto& c : cases) EXPECT_EQ(FriendCodeChooserWidget::Clean(c.input), c.saved) << c.input;
}

TEST_F(LoginAndProfileTest, GuestChoosesNameAndAvatarOnTheDevice) {
    Open(PopupType::FriendCodeChooser);
    Frames(20);
    auto* chooser = Find<FriendCodeChooserWidget>();
    ASSERT_NE(chooser, nullptr);
    // Cleaning leaves nothing of this input, so the save is refused and the popup stays open.
    chooser->friendCodeInput->SetText("  é ");
    chooser->OnTriggerSave();
    EXPECT_TRUE(chooser->IsVisible());  // nothing left to save
    chooser->friendCodeInput->SetText("Cool Name!");
    testsupport::WriteScreenshot("friend_code_chooser");
    chooser->OnTriggerSave();
    EXPECT_FALSE(chooser->IsVisible());
    // The cleaned name is what gets stored, without the space that was typed.
    EXPECT_EQ(StorageManager::Instance()->GetString(StorageKeys::GuestUserName, ""), "CoolName!");
    Frames(2);
    auto* header = Find<Header>();
    ASSERT_NE(header, nullptr);
    auto* code = header->GetGameObject().GetComponentInChildren<HUDFriendCodeText>(true);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->friendCodeText->GetText(), "CoolName!");

    Open(PopupType::ProfileAvatarChooser);
    Frames(20);
    auto* avatars = Find<AvatarChooserWidget>();
    ASSERT_NE(avatars, nullptr);
    avatars->OnSelectAvatar("avatar-fox");
    EXPECT_EQ(StorageManager::Instance()->GetString(StorageKeys::GuestUserAvatar, ""), "avatar-fox");
    // Unlike the name chooser, this popup stays open after a choice.
    EXPECT_TRUE(avatars->IsVisible());
    testsupport::WriteScreenshot("avatar_chooser");
}

// A guest who chose no avatar ("avatar-default", which names no avatar record) sees the
// template's picture on every avatar image, a real picture rather than a flat block; clicking an
// avatar of the chooser puts that avatar's picture on them on the next frame.
TEST_F(LoginAndProfileTest, AvatarImagesShowTheDefaultPictureUntilOneIsChosen) {
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    // Avatar records come from the game data, which has to be loaded before one can be looked up
    // by its sku below.
    DataService::Instance()->FetchGameData();
    ASSERT_TRUE(Pump([] { return DataService::Instance()->IsDataLoaded(); }));
    AssetManager* assets = AssetManager::Instance();
    auto fallback = assets->GetAsset<render::Sprite>(menuparts::kDefaultAvatar);
    ASSERT_NE(fallback, nullptr) << "the default picture is packaged";
    EXPECT_EQ(UserService::Instance()->GetUserAvatar(), "avatar-default");
    Frames(2);
    // Includes images on inactive screens; they too must start with the default picture.
    auto images = e.FindObjectsOfType<HUDAvatarImage>(true);
    ASSERT_FALSE(images.empty());
    for (HUDAvatarImage* image : images) {
        ASSERT_NE(image->avatarImage.Get(), nullptr);
        EXPECT_EQ(image->avatarImage->sprite, fallback) << image->GetGameObject().Name();
        EXPECT_EQ(image->avatarImage->color, menuparts::kWhite) << "the picture is not tinted";
    }
    // The party screen's slots start from the same picture.
    auto slots = e.FindObjectsOfType<HUDPartySlot>(true);
    ASSERT_FALSE(slots.empty());
    for (HUDPartySlot* slot : slots) EXPECT_EQ(slot->playerAvatar->sprite, fallback);

    Open(PopupType::ProfileAvatarChooser);
    Frames(20);
    auto* chooser = Find<AvatarChooserWidget>();
    ASSERT_NE(chooser, nullptr);
    auto ghost = DataService::Instance()->GetAvatarBySku("avatar_ghost");
    ASSERT_NE(ghost, nullptr);
    HUDAvatarEntry* entry = nullptr;
    // Entries whose reference is gone or that carry no avatar data are passed over. Only the sku
    // identifies the entry, not its position in the list.
    for (const auto& ref : chooser->entries)
        if (HUDAvatarEntry* candidate = ref.Get();
            candidate && candidate->avatarData && candidate->avatarData->sku == "avatar_ghost")
            entry = candidate;
    ASSERT_NE(entry, nullptr);
    auto corners = entry->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
    // Clicks the middle of the entry through the window, so the choice takes the same path as a
    // player's.
    kit.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Frames(2);
    EXPECT_EQ(StorageManager::Instance()->GetString(StorageKeys::GuestUserAvatar, ""), "avatar_ghost");
    // The images on screen change at once; hidden ones when they show again.
    int shown = 0;
    // Only images active on screen are compared. They are counted too, as the loop would otherwise
    // pass with none of them showing.
    for (HUDAvatarImage* image : images)
        if (image->GetGameObject().ActiveInHierarchy()) {
            ++shown;
            EXPECT_EQ(image->avatarImage->sprite, ghost->Sprite()) << image->GetGameObject().Name();
        }
    EXPECT_GT(shown, 0) << "the header's avatar shows";
}

TEST_F(LoginAndProfileTest, AGuestTypesANameAndSavesItWithEnter) {
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    // The menu's input context, as the scene transition sets it.
    InputService::Instance();
    SceneLoadedEvent loaded;
    loaded.name = "MainMenuScene";
    EventManager::Instance()->Trigger(loaded);
    Open(PopupType::FriendCodeChooser);
    Frames(20);
    auto* chooser = Find<FriendCodeChooserWidget>();
    ASSERT_NE(chooser, nullptr);
    ui::InputField* field = chooser->friendCodeInput.Get();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsFocused()) << "the popup gives its field the typing";
    EXPECT_TRUE(e.Slot<input::Input>().IsTextInputActive());
    // The text passes through "Cool Nam", then "Cool Na" after Backspace, and ends as "Cool
    // Name!", which shows that typing and deleting both reach the field.
    kit.Type("Cool Nam");
    kit.Tap("Backspace");
    kit.Type("me!");
    EXPECT_EQ(field->GetText(), "Cool Name!");
    // Enter alone saves and closes; the save button is not touched.
    kit.Tap("Return");
    Frames(5);
    EXPECT_FALSE(chooser->IsVisible());
    EXPECT_EQ(StorageManager::Instance()->GetString(StorageKeys::GuestUserName, ""), "CoolName!");
    EXPECT_FALSE(e.Slot<input::Input>().IsTextInputActive()) << "the keys go back once the popup is gone";
}

TEST_F(LoginAndProfileTest, ProfileFetchedAtMostEvery30Seconds) {
    ApiUser user;
    user.key = kAnnKey;
    user.friend_code = "Ann#4242";
    UserService::Instance()->SetUser(user, true);
    auto* menu = Find<MainMenuWidget>();
    ASSERT_NE(menu, nullptr);
    menu->ChangeScreen(MainMenuWidget::kProfileScreen);
    auto* profile = Find<ProfileScreen>();
    // The stats come from the backend. If they never do, the message lists every request received,
    // to show how far the screen got.
    ASSERT_TRUE(Pump([&] { return !profile->statEntries.empty(); })) << [&] {
        std::string all;
        for (const auto& r : backend.Requests()) all += r.target + " ";
        return all;
    }();
    Frames(30);
    testsupport::WriteScreenshot("profile_screen");
    // Each stat's name starts clear of its icon.
    for (const auto& entry : profile->statEntries) {
        ASSERT_TRUE(entry);
        engine::Transform* icon = entry->GetTransform().Find("StatImage");
        engine::Transform* name = entry->GetTransform().Find("StatName");
        ASSERT_TRUE(icon && name);
        const auto iconBox = icon->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        const auto nameBox = name->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        // Corner 0 gives the left edge and corner 2 the right edge, so the name must begin to the
        // right of where its icon ends.
        EXPECT_GT(nameBox[0].x, iconBox[2].x) << "the stat's name runs into its icon";
    }
    // Leaves the screen and returns at once, well within the 30 seconds, so the count below must
    // still be one.
    menu->ChangeScreen(MainMenuWidget::kMainScreen);
    menu->ChangeScreen(MainMenuWidget::kProfileScreen);
    Frames(5);
    // The "#" of the friend code is sent as "%23", which turns "Ann#4242" into "Ann%234242" in the
    // path.
    EXPECT_EQ(backend.CountRequests("/api/profile/Ann%234242"), 1u);
    menu->ChangeScreen(MainMenuWidget::kMainScreen);
    // The limit is passed in game time, not real time: 30.5 seconds in steps of 0.25 take about
    // 122 steps, and the test does not have to sleep.
    const float shownAt = e.GetTime().GameTime();
    while (e.GetTime().GameTime() < shownAt + 30.5f) e.Step(0.25f);
    menu->ChangeScreen(MainMenuWidget::kProfileScreen);
    ASSERT_TRUE(Pump([&] { return backend.CountRequests("/api/profile/Ann%234242") == 2u; }));
    // Logging out from the profile must also lead away from it, back to the main screen.
    profile->OnTriggerLogout();
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find(MainMenuWidget::kMainScreen));
}

}  // namespace
