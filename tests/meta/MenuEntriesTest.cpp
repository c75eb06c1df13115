/*
 * Loads the real main menu scene and checks that its buttons lead to the wardrobe and the daily
 * rewards screen, and that the badges count what can be claimed. The fixture registers the scene
 * templates and loads the game data before the scene. The tests then look objects up by type or
 * name, invoke the click handlers directly and step frames until the screens have opened. Badge
 * data is set straight on UserService or on the widget, with no backend involved.
 */
#include <gtest/gtest.h>

#include "characters/CharacterTemplates.h"
#include "frontend/FrontendTemplates.h"
#include "frontend/HUDNotifications.h"
#include "hud/LoadingSpinnerWidget.h"
#include "frontend/MainMenuWidget.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/DailyRewardsButton.h"
#include "meta/DailyRewardsScreen.h"
#include "meta/DeviceClock.h"
#include "meta/QuestMenuButton.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"
#include "app/ClientSceneTemplates.h"

namespace {

// The main menu as the client builds it.
class MenuEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::InstallUi(e, 1920, 1080);
        FrontendTemplates::Register(e);
        ClientSceneTemplates::Register(e);
        CharacterTemplates::Register(e);
        // Fetched before the scene is loaded, so the menu's widgets find the game data when they
        // start.
        DataService::Instance()->FetchGameData();
        // The early-access notice comes with the first load only.
        for (int load = 0; load < 2; ++load) {
            e.LoadScene(ClientSceneTemplates::kMainMenuScene);
            e.StepFrames(3, 1.0f / 60);
        }
        ASSERT_TRUE(e.FindObjectOfType<MainMenuWidget>(true));
    }
    // The search takes in inactive objects, which the header test relies on to find a button that
    // is hidden. The first button of that name wins; null means there is none.
    ui::Button* MenuButton(const char* name) {
        for (auto* b : e.FindObjectsOfType<ui::Button>(true))
            if (b->GetGameObject().Name() == name) return b;
        return nullptr;
    }
    engine::Engine e;
};

TEST_F(MenuEntriesTest, TheCosmeticsButtonOpensTheWardrobe) {
    auto* room = e.FindObjectOfType<CosmeticRoomWidget>(true);
    ASSERT_TRUE(room) << "the menu holds the wardrobe screen";
    EXPECT_FALSE(room->IsVisible());
    ui::Button* button = MenuButton("CosmeticsButton");
    ASSERT_TRUE(button);
    // Runs the button's listeners directly, so neither pointer input nor the button's place on the
    // screen plays a part.
    button->onClick.Invoke();
    // Thirty frames at 60 per second are half a second, time for the screen to open and draw its
    // entries.
    e.StepFrames(30, 1.0f / 60);
    EXPECT_TRUE(room->IsVisible());
    EXPECT_FALSE(room->entries.empty()) << "the open tab's items are drawn";
    metatest::Screenshot("menu_cosmetics_room");
}

TEST_F(MenuEntriesTest, TheDailyRewardsEntryOpensItsScreen) {
    auto* screen = e.FindObjectOfType<DailyRewardsScreen>(true);
    ASSERT_TRUE(screen) << "the menu holds the daily rewards screen";
    // This is the home screen's own button, which the next test finds hidden. Its listeners still
    // run when invoked, so the wiring can be checked here.
    ui::Button* button = MenuButton("DailyRewardsButton");
    ASSERT_TRUE(button);
    button->onClick.Invoke();
    e.StepFrames(30, 1.0f / 60);
    EXPECT_TRUE(screen->IsVisible());
}

// The home screen keeps its own daily rewards button hidden; the header's entry is the one a
// player sees, with the badge of a due reward.
TEST_F(MenuEntriesTest, TheHeaderOpensTheDailyRewardsFromTheHomeScreen) {
    ui::Button* hidden = MenuButton("DailyRewardsButton");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->GetGameObject().ActiveInHierarchy()) << "the home screen never shows its own button";
    ui::Button* entry = MenuButton("DailyRewardsHeaderButton");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->GetGameObject().ActiveInHierarchy());
    auto* badge = entry->GetGameObject().GetComponent<DailyRewardsButton>();
    ASSERT_TRUE(badge && badge->canClaimNotification);
    // Nobody is signed in and no schedule is set yet, so the badge must start out switched off.
    // Otherwise the check for a due reward below would prove nothing.
    EXPECT_FALSE(badge->canClaimNotification->container->ActiveSelf());

    DeviceClock::Instance()->Set(Formatter::ISOToDateTime("2026-12-28 12:00:00"));
    ApiUser user;
    user.id = 42;
    user.key = "uk-test";
    user.name = "Ann";
    user.friend_code = "Ann#4242";
    // The user is made up and set directly; no request is sent for it.
    UserService::Instance()->SetUser(user, true);
    ApiUserClaimableReward daily;
    daily.name = "daily_login";
    daily.next_reward_index = 1;
    // An hour before the clock set above, so the reward at index 1 is due.
    daily.next_at = ApiDate{"2026-12-28 11:00:00", "3", "UTC"};
    ApiUserReward coins;
    coins.type = "coins";
    coins.quantity = 50;
    daily.rewards = {coins, coins, coins};
    UserService::Instance()->SetClaimableRewards(std::vector<ApiUserClaimableReward>{daily});
    e.StepFrames(3, 1.0f / 60);
    EXPECT_TRUE(badge->canClaimNotification->container->ActiveSelf()) << "a due reward";
    // The badge counts the one reward that is due, not the three days of the schedule.
    EXPECT_EQ(badge->canClaimNotification->notificationsNumber->GetText(), "1");
    metatest::Screenshot("menu_home_daily_rewards_entry");

    auto* screen = e.FindObjectOfType<DailyRewardsScreen>(true);
    ASSERT_TRUE(screen);
    entry->onClick.Invoke();
    e.StepFrames(60, 1.0f / 60);
    EXPECT_TRUE(screen->IsVisible());
    ASSERT_EQ(screen->Entries().size(), 3u);
    std::vector<DailyRewardFlags> states;
    for (const auto& day : screen->Entries()) states.push_back(day->GetCurrentState());
    // Index 1 of three days: day 1 lies before it and is claimed, day 2 is due, and day 3 comes
    // next.
    EXPECT_EQ(states, (std::vector<DailyRewardFlags>{DailyRewardFlags::Claimed, DailyRewardFlags::ReadyToClaim,
                                                     DailyRewardFlags::NextToClaim}));
    // No live gateway here: its connecting notice would cover the picture.
    if (auto* spinner = e.FindObjectOfType<LoadingSpinnerWidget>(true)) spinner->Hide(true);
    e.StepFrames(5, 1.0f / 60);
    testsupport::Frame(e);  // the picture of this frame, not of the last one drawn
    metatest::Screenshot("menu_daily_rewards_from_home");
    // The clock is a shared instance, so a fixed date would stay in force for tests that run later
    // in the same process.
    DeviceClock::Instance()->Set(std::nullopt);
}

TEST_F(MenuEntriesTest, TheQuestsButtonCarriesTheFishingQuestsBadge) {
    ui::Button* button = MenuButton("QuestsButton");
    ASSERT_TRUE(button);
    auto* quests = button->GetGameObject().GetComponent<QuestMenuButton>();
    ASSERT_TRUE(quests);
    ASSERT_TRUE(quests->notifications);
    EXPECT_FALSE(quests->notifications->container->ActiveSelf()) << "nothing to claim without quests";
    ApiQuest ready, claimed;
    ready.mode = "Fishing";
    // The progress record is optional and starts out empty; it must be filled before its fields
    // can be set.
    ready.personal = ApiUserQuest{};
    ready.personal->is_completed = true;
    // A full copy, so marking this one as claimed leaves the first quest claimable.
    claimed = ready;
    claimed.personal->has_claimed = true;
    // Three completed quests, one of them already claimed, which leaves a count of 2.
    quests->quests = std::vector<ApiQuest>{ready, claimed, ready};
    // The list was written straight into the field, so the badge has to be told to count again.
    quests->RenderNotifications();
    EXPECT_TRUE(quests->notifications->container->ActiveSelf());
    EXPECT_EQ(quests->notifications->notificationsNumber->GetText(), "2") << "completed and unclaimed only";
}

}  // namespace
