#include <string>
#include <vector>

#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "frontend/AvatarChooserWidget.h"
#include "frontend/FriendCodeChooserWidget.h"
#include "platform/input/Input.h"
#include "core/SceneLoadedEvent.h"
#include "core/input/InputService.h"
#include "core/EventManager.h"
#include "platform/ui/InputField.h"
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

namespace {

const char* kAnnKey = "uk-7f3c9a2e5b814d60a1c2";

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

    backend.SetLoginUser(kAnnKey);
    popup->OnTriggerGoogle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(Browse(opened[0]), 200);
    ASSERT_TRUE(Pump([] { return UserService::Instance()->IsLoggedIn(); }));
    EXPECT_EQ(UserService::Instance()->GetUserKey(), kAnnKey);
    Frames(30);
    EXPECT_FALSE(popup->IsVisible());
    testsupport::WriteScreenshot("main_menu_after_login");
}

TEST_F(LoginAndProfileTest, DiscordRequestStartsTheTokenLoginWithoutAClick) {
    auto* login = ZeltLoginSdk::LoginService::Instance();
    dynamic_cast<ZeltLoginSdk::DiscordProvider*>(login->GetProvider("discord"))->SetAccessToken("embed-token");
    PopupLoginEvent request;
    request.popupType = PopupType::Login;
    request.triggerDiscord = true;
    EventManager::Instance()->Trigger(request);
    Frames(20);
    auto* popup = Find<LoginPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->discordEmbedOption->IsVisible());
    EXPECT_FALSE(popup->discordNormal->IsVisible());
    ASSERT_TRUE(Pump([] { return UserService::Instance()->IsLoggedIn(); }));
    EXPECT_EQ(backend.CountRequests("/api/validate/discord/embed-token"), 1u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(LoginAndProfileTest, FailedLoginKeepsThePopupOpen) {
    Open(PopupType::Login);
    Frames(5);
    auto* popup = Find<LoginPopup>();
    ASSERT_NE(popup, nullptr);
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
    engine::GameObject* onlyLogged = e.CreateObject("OnlyLogged");
    auto* element = onlyLogged->AddComponent<UISetActiveOnLogged>();
    Frames(1);
    popups.clear();
    button->Press();
    EXPECT_EQ(ran, 0);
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
    UserService::Instance()->SetUser(user, true);
    EXPECT_FALSE(guestBlocker->IsVisible());
    EXPECT_TRUE(element->IsVisible());
    button->Press();
    EXPECT_EQ(ran, 1);
    UserService::Instance()->LogoutUser(true);
    EXPECT_FALSE(element->IsVisible());
}

TEST(FriendCodeTest, NameFilter) {
    struct Case { const char* input; const char* saved; };
    const Case cases[] = {{"Cool Name!", "CoolName!"}, {"José", "Jos"}, {"a b/c", "ab/c"}, {"!!!", "!!!"},
                          {"  é à ", ""}, {"(x):$y", "(x):$y"}};
    for (const auto& c : cases) EXPECT_EQ(FriendCodeChooserWidget::Clean(c.input), c.saved) << c.input;
}

TEST_F(LoginAndProfileTest, GuestChoosesNameAndAvatarOnTheDevice) {
    Open(PopupType::FriendCodeChooser);
    Frames(20);
    auto* chooser = Find<FriendCodeChooserWidget>();
    ASSERT_NE(chooser, nullptr);
    chooser->friendCodeInput->SetText("  é ");
    chooser->OnTriggerSave();
    EXPECT_TRUE(chooser->IsVisible());  // nothing left to save
    chooser->friendCodeInput->SetText("Cool Name!");
    testsupport::WriteScreenshot("friend_code_chooser");
    chooser->OnTriggerSave();
    EXPECT_FALSE(chooser->IsVisible());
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
    EXPECT_TRUE(avatars->IsVisible());
    testsupport::WriteScreenshot("avatar_chooser");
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
    kit.Type("Cool Nam");
    kit.Tap("Backspace");
    kit.Type("me!");
    EXPECT_EQ(field->GetText(), "Cool Name!");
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
    ASSERT_TRUE(Pump([&] { return !profile->statEntries.empty(); })) << [&] {
        std::string all;
        for (const auto& r : backend.Requests()) all += r.target + " ";
        return all;
    }();
    Frames(30);
    testsupport::WriteScreenshot("profile_screen");
    menu->ChangeScreen(MainMenuWidget::kMainScreen);
    menu->ChangeScreen(MainMenuWidget::kProfileScreen);
    Frames(5);
    EXPECT_EQ(backend.CountRequests("/api/profile/Ann%234242"), 1u);
    menu->ChangeScreen(MainMenuWidget::kMainScreen);
    const float shownAt = e.GetTime().GameTime();
    while (e.GetTime().GameTime() < shownAt + 30.5f) e.Step(0.25f);
    menu->ChangeScreen(MainMenuWidget::kProfileScreen);
    ASSERT_TRUE(Pump([&] { return backend.CountRequests("/api/profile/Ann%234242") == 2u; }));
    profile->OnTriggerLogout();
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find(MainMenuWidget::kMainScreen));
}

}  // namespace
