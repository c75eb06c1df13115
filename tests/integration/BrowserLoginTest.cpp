// The log-in road through the system's Chromium: the client opens the stand-in provider's page,
// the browser's person clicks "Log in", and the page sends the browser back to the client's
// loopback listener. Signed in, the account-only parts of the menu open.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "frontend/FriendsScreen.h"
#include "frontend/InviteToPartyPopup.h"
#include "frontend/LoginPopup.h"
#include "frontend/MainMenuWidget.h"
#include "meta/DailyRewardsScreen.h"
#include "meta/QuestsPopup.h"
#include "online/LiveService.h"
#include "online/UserService.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/TempDir.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "ui/PopupEvents.h"
#include "ui/PopupRequests.h"
#include "ui/utilities/OpenURL.h"

namespace {

const char* kAnnKey = "uk-7f3c9a2e5b814d60a1c2";

template <class T>
T* Find(itest::ClientUnderTest& c) {
    return c.Engine().FindObjectOfType<T>(true);
}

// Compares the game object's whole name and returns the first match in the engine's order, or
// nullptr when no button carries it, so a name used here has to belong to one button.
ui::Button* ButtonNamed(itest::ClientUnderTest& c, const std::string& name) {
    for (ui::Button* b : c.Engine().FindObjectsOfType<ui::Button>(true))
        if (b->GetGameObject().Name() == name) return b;
    return nullptr;
}

TEST(BrowserLogin, ChromiumSignsInAndTheAccountPartsOpen) {
    if (testsupport::HeadlessChromium::Program().empty()) GTEST_SKIP() << "chromium is not installed";
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    // The same key is compared with the client's user key after the login, which ties the
    // signed-in account to this backend's answer.
    backend.SetLoginUser(kAnnKey);
    testsupport::NodeStandin gateway("server.js", {});
    ASSERT_TRUE(gateway.Started());
    testsupport::TempDir data;
    ClientOptions options = itest::LoopbackOptions(backend.Domain(), gateway.HttpBase() + "/gateway/");
    // With a folder given, ClientUnderTest leaves its own temporary one unused; data is declared
    // before the client and so outlives it.
    options.dataDir = data.Path().string();

    // The system browser is Chromium, opened on the address the client hands over.
    std::unique_ptr<testsupport::HeadlessChromium> browser;
    // The opener keeps references to browser and opened, so both are declared ahead of the client
    // whose engine holds it.
    std::vector<std::string> opened;
    // Runs once the engine exists but before ClientMain::Boot, so the client boots with the UI
    // system and this opener already in place.
    auto prepare = [&](engine::Engine& e) {
        render::RenderSettings settings;
        settings.windowIfAvailable = false;
        ui::UISystem::Install(e, settings);
        OpenURL::SetOpener(e, [&](const std::string& url) {
            opened.push_back(url);
            // A second call would replace, and so destroy, the first browser; the test therefore
            // checks that exactly one address was opened.
            browser = std::make_unique<testsupport::HeadlessChromium>(url);
            if (!browser->Started()) OpenURL::ReportFailure();
        });
    };
    itest::ClientUnderTest client(options, {}, prepare);
    ASSERT_TRUE(client.ReachScene(App::kMainMenuScene)) << "stuck at " << client.SettledScene();
    client.StepFrames(20);
    std::vector<PopupType> popups;
    // Subscribed after the main menu is reached, so popups requested during boot are not recorded.
    EventManager::Instance()->Subscribe<ShowPopupEvent>(
        [&](const ShowPopupEvent& p) { popups.push_back(p.popupType); });

    ShowPopupEvent login;
    login.popupType = PopupType::Login;
    RaiseEvent(login);
    client.StepFrames(20);
    auto* popup = Find<LoginPopup>(client);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->zeltButton.Get());
    popup->zeltButton->GetGameObject().GetComponent<ui::Button>()->Press();
    // No frame is stepped since the press, so the opener has to be called from within Press
    // itself.
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(browser && browser->Started());
    EXPECT_NE(opened[0].find("/user/login/zelt?platform="), std::string::npos) << opened[0];

    // The provider's page, then the click on its "Log in" button.
    ASSERT_TRUE(browser->Click("#login")) << browser->Log();
    // The click happens in another process; stepping frames, for up to 30 seconds by default, lets
    // the client take up the browser's return to its listener.
    ASSERT_TRUE(client.StepUntil([] { return UserService::Instance()->IsLoggedIn(); })) << browser->Log();
    EXPECT_EQ(UserService::Instance()->GetUserKey(), kAnnKey);
    EXPECT_EQ(browser->Location().rfind("http://127.0.0.1:", 0), 0u) << "the browser ends at the client's listener";
    client.StepFrames(30);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(popup->browserNotice->IsVisible());
    // Being logged in does not yet mean the live service is connected with a friends list, and the
    // screens below need both.
    ASSERT_TRUE(client.StepUntil(
        [] { return LiveService::Instance()->IsConnected() && LiveService::Instance()->GetFriends(); }));

    // Friends: the lists, not the guest's "Log in to have friends".
    auto* menu = Find<MainMenuWidget>(client);
    ASSERT_NE(menu, nullptr);
    ButtonNamed(client, "FriendsButton")->Press();
    client.StepFrames(30);
    auto* friends = Find<FriendsScreen>(client);
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(friends->IsVisible());
    EXPECT_FALSE(friends->notLoggedIn->ActiveSelf());
    EXPECT_TRUE(friends->addFriendButton->ActiveSelf());
    testsupport::WriteScreenshot("browser_login_friends");
    menu->ChangeScreen(MainMenuWidget::kMainScreen);
    client.StepFrames(30);

    // Quests and daily rewards open; no guest blocker on the way.
    popups.clear();
    ButtonNamed(client, "QuestsButton")->Press();
    client.StepFrames(30);
    // The list was emptied just before the press, so only popups requested since then count.
    EXPECT_EQ(std::count(popups.begin(), popups.end(), PopupType::GuestBlocker), 0);
    auto* quests = Find<QuestsPopup>(client);
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->IsVisible());
    testsupport::WriteScreenshot("browser_login_quests");
    quests->Hide(true);
    client.StepFrames(10);
    ButtonNamed(client, "DailyRewardsHeaderButton")->Press();
    client.StepFrames(30);
    // Not cleared since the quests check, so this covers both buttons.
    EXPECT_EQ(std::count(popups.begin(), popups.end(), PopupType::GuestBlocker), 0);
    auto* daily = Find<DailyRewardsScreen>(client);
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->IsVisible());
    testsupport::WriteScreenshot("browser_login_daily_rewards");

    // Party invites: the invite list holds the account's friends.
    ShowPopupEvent invite;
    invite.popupType = PopupType::InviteToParty;
    RaiseEvent(invite);
    client.StepFrames(30);
    auto* invites = Find<InviteToPartyPopup>(client);
    ASSERT_NE(invites, nullptr);
    EXPECT_TRUE(invites->IsVisible());
    EXPECT_FALSE(invites->noFriends->ActiveSelf());
    // Checked along with the hidden notice, since a list that was never filled could hide it too.
    EXPECT_FALSE(invites->inviteToPartyEntries.empty());
    testsupport::WriteScreenshot("browser_login_invites");
}

}  // namespace
