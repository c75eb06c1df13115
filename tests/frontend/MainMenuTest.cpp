/*
 * Drives the main menu scene in a manually stepped engine and checks its header, popups and screen
 * changes, then checks the notification badge without a scene. The fixture sets up the UI and
 * scene templates and records popup and screen events in two vectors. Menu tests load the scene,
 * call widgets and services directly, step frames where a result depends on them, and compare
 * widget state or recorded events. User, shop and event state is reached through singletons rather
 * than through the fixture's engine.
 */
#include <gtest/gtest.h>

#include <utility>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "frontend/FrontendTemplates.h"
#include "frontend/Header.h"
#include "platform/ui/Image.h"
#include "platform/render/Sprite.h"
#include "core/assets/AssetManager.h"
#include "core/TransformExtensions.h"
#include "frontend/HUDNotifications.h"
#include "frontend/MainMenuScreenUpdatedEvent.h"
#include "frontend/MainMenuWidget.h"
#include "frontend/MainScreen.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/UiTestKit.h"
#include "app/ClientSceneTemplates.h"
#include "ui/PopupEvents.h"
#include "ui/UIPopupsManager.h"

namespace {

class MainMenuTest : public ::testing::Test {
protected:
    // Templates are registered before Load requests the scene, and both subscriptions exist before
    // it too, so events raised during the first frames are recorded.
    void SetUp() override {
        testsupport::InstallUi(e, 1920, 1080);
        FrontendTemplates::Register(e);
        ClientSceneTemplates::Register(e);
        EventManager::Instance()->Subscribe<ShowPopupEvent>(
            [this](const ShowPopupEvent& p) { popups.push_back(p.popupType); });
        EventManager::Instance()->Subscribe<MainMenuScreenUpdatedEvent>(
            [this](const MainMenuScreenUpdatedEvent& s) { screenEvents.push_back(s.screenName); });
    }
    // Steps two frames because the alpha notice is raised only after the end of the first one.
    void Load() {
        e.LoadScene(ClientSceneTemplates::kMainMenuScene);
        e.StepFrames(2, 1.0f / 60);
        menu = e.FindObjectOfType<MainMenuWidget>(true);
        header = e.FindObjectOfType<Header>(true);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(header, nullptr);
    }
    // Puts a user straight into UserService with a fixed identity; only the balances vary between
    // calls.
    void SignIn(int coins, int gems) {
        ApiUser user;
        user.id = 7;
        user.key = "uk-test";
        user.friend_code = "Ann#4242";
        user.coins = coins;
        user.gems = gems;
        UserService::Instance()->SetUser(user, true);
    }

    engine::Engine e;
    MainMenuWidget* menu = nullptr;
    Header* header = nullptr;
    // Keeps every popup type in the order raised, so a test comparing the whole vector must first
    // clear what loading added.
    std::vector<PopupType> popups;
    std::vector<std::string> screenEvents;
};

TEST_F(MainMenuTest, HeaderShowsCurrenciesAndSwapsProfileForBack) {
    // The shown flag is static and outlives a scene, so it is reset before loading to make the
    // count of one independent of earlier tests.
    MainMenuWidget::ResetAlphaSplashForTests();
    Load();
    EXPECT_EQ(header->goldLabel->GetText(), "0");
    EXPECT_EQ(header->gemsLabel->GetText(), "0");
    // Each currency shows its packaged picture beside its count.
    for (const auto& [icon, picture] :
         {std::pair{"GoldIcon", "Textures/RewardIcons/coins"}, std::pair{"GemsIcon", "Textures/RewardIcons/gems"}}) {
        engine::Transform* t = TransformExtensions::FindRecursive(&header->GetTransform(), icon);
        ASSERT_NE(t, nullptr) << icon;
        auto* image = t->GetGameObject().GetComponent<ui::Image>();
        ASSERT_NE(image, nullptr) << icon;
        EXPECT_EQ(image->sprite, AssetManager::Instance()->GetAsset<render::Sprite>(picture))
            << icon << " is a plain block";
        // The equality above would also hold if both the image and the asset lookup gave null, so
        // this check proves that a picture was really found.
        EXPECT_NE(image->sprite, nullptr) << icon;
    }
    testsupport::WriteScreenshot("main_menu_guest");

    SignIn(1250, 40);
    // The header labels are read only after a frame has run with the new user.
    e.Step(1.0f / 60);
    EXPECT_EQ(header->goldLabel->GetText(), "1250");
    EXPECT_EQ(header->gemsLabel->GetText(), "40");

    // Once per run, after the end of the first frame: the alpha-test notice.
    EXPECT_EQ(std::count(popups.begin(), popups.end(), PopupType::AlphaTest), 1);
    EXPECT_TRUE(MainMenuWidget::AlphaSplashShown());

    menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
    // Thirty frames give half a second of simulated time before the button visibility is read.
    e.StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(header->profile->IsVisible());
    EXPECT_TRUE(header->back->IsVisible());
    menu->ChangeScreen(MainMenuWidget::kSettingsScreen);  // already shown: nothing raised
    menu->ChangeScreen("NoSuchScreen");                   // configuration error: nothing changes
    // Three calls leave one entry: the repeat and the unknown name add nothing, and neither did
    // loading the scene.
    EXPECT_EQ(screenEvents, std::vector<std::string>{MainMenuWidget::kSettingsScreen});
    menu->ChangeScreen(MainMenuWidget::kMainScreen);
    e.StepFrames(30, 1.0f / 60);
    EXPECT_TRUE(header->profile->IsVisible());
    EXPECT_FALSE(header->back->IsVisible());
    testsupport::WriteScreenshot("main_menu_signed_in");
}

TEST_F(MainMenuTest, AlphaNoticeIsNotRaisedAgainOnASecondLoad) {
    MainMenuWidget::ResetAlphaSplashForTests();
    Load();
    // No reset comes before this second load, and popups keeps its history, so a count of one
    // covers both loads.
    e.LoadScene(ClientSceneTemplates::kMainMenuScene);
    e.StepFrames(3, 1.0f / 60);
    EXPECT_EQ(std::count(popups.begin(), popups.end(), PopupType::AlphaTest), 1);
}

TEST_F(MainMenuTest, ProfileButtonAndLogoutRule) {
    Load();
    // The alpha notice may or may not have been raised during Load, depending on earlier tests;
    // clearing makes the exact comparison below hold either way.
    popups.clear();
    header->OnTriggerProfile();  // a guest gets the guest popup
    EXPECT_EQ(popups, std::vector<PopupType>{PopupType::GuestActions});
    e.StepFrames(20, 1.0f / 60);
    testsupport::WriteScreenshot("guest_actions_popup");

    SignIn(1, 1);
    header->OnTriggerProfile();
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find(MainMenuWidget::kProfileScreen));
    UserService::Instance()->LogoutUser(true);
    // Logging out on the profile screen returns to the main screen, while the settings case below
    // stays put. No frame is stepped in between, so the change must happen within the logout call.
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find(MainMenuWidget::kMainScreen));

    SignIn(1, 1);
    menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
    UserService::Instance()->LogoutUser(true);
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find(MainMenuWidget::kSettingsScreen));
}

TEST_F(MainMenuTest, ShopButtonFollowsTheBackendSwitchEveryFrame) {
    Load();
    auto* home = e.FindObjectOfType<MainScreen>(true);
    ASSERT_NE(home, nullptr);
    ApiService::Instance()->SetIsShopEnabled(false);
    // Forced on first, so that finding it inactive after the step shows the frame update turned it
    // off.
    home->shopButton->GetGameObject().SetActive(true);
    e.Step(1.0f / 60);
    EXPECT_FALSE(home->shopButton->GetGameObject().ActiveSelf());
    ApiService::Instance()->SetIsShopEnabled(true);
    e.Step(1.0f / 60);
    EXPECT_TRUE(home->shopButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(home->dailyRewardsButton->GetGameObject().ActiveSelf());
}

TEST(HUDNotificationsTest, BadgeCounts) {
    engine::Engine e;
    engine::GameObject* g = e.CreateObject("Badge");
    engine::GameObject* box = engine::GameObject::Create("Container", &g->GetTransform());
    auto* label = box->AddComponent<ui::Text>();
    auto* badge = g->AddComponent<HUDNotifications>();
    badge->container = box;
    badge->notificationsNumber = label;
    struct Case {
        int quantity;
        bool shown;
        const char* text;
    };
    // The cases share one badge and their order matters: hiding leaves the old text, so 0 after 1
    // still reads "1" and -1 after 99 still reads "99". The number is exact up to 99; 100 and 250
    // both read "+99".
    const Case cases[] = {{1, true, "1"},    {0, false, "1"},    {99, true, "99"},
                          {-1, false, "99"}, {100, true, "+99"}, {250, true, "+99"}};
    for (const auto& c : cases) {
        badge->SetNotifications(c.quantity);
        EXPECT_EQ(box->ActiveSelf(), c.shown) << c.quantity;
        EXPECT_EQ(label->GetText(), c.text) << c.quantity;
    }
}

}  // namespace
