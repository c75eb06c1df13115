#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "meta/DailyRewardsButton.h"
#include "meta/DailyRewardsScreen.h"
#include "meta/DailyRewardsTemplates.h"
#include "meta/DeviceClock.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/meta/MetaTestKit.h"

namespace {

using metatest::MetaShopBed;
using metatest::Recorder;
using F = DailyRewardFlags;

ApiUserReward Coins(int q) {
    ApiUserReward r;
    r.type = "coins";
    r.quantity = q;
    return r;
}

class DailyRewards : public MetaShopBed {
protected:
    void SetUp() override {
        MetaShopBed::SetUp();
        // The due times used in the tests are chosen around this noon: 11:59:50 is ten seconds
        // past, 12:01:30 is ninety seconds ahead.
        DeviceClock::Instance()->Set(Formatter::ISOToDateTime("2026-12-28 12:00:00"));
        e.Build([&] {
            screen = e.Instantiate<DailyRewardsScreen>(DailyRewardsTemplates::kScreen, &canvas->GetTransform());
            auto* b = engine::GameObject::Create("DailyRewardsButton", &canvas->GetTransform());
            b->AddComponent<ui::RectTransform>();
            auto* badge = engine::GameObject::Create("DailyRewardsNotifications", &b->GetTransform());
            badge->AddComponent<ui::RectTransform>();
            button = b->AddComponent<DailyRewardsButton>();
        });
        screen->Show(true);
        Frames(2);
    }
    // A schedule of six days whose next reward is the third, claimable from `nextAt`.
    void Schedule(const char* nextAt, int next = 2) {
        ApiUserClaimableReward daily;
        daily.name = "daily_login";
        // The index counts from 0: with 2, days 1 and 2 are already claimed and day 3 is next;
        // with 0 nothing has been claimed yet.
        daily.next_reward_index = next;
        daily.next_at = ApiDate{nextAt, "3", "UTC"};
        ApiUserReward gems;
        gems.type = "gems";
        gems.quantity = 5;
        ApiUserReward pack;
        pack.type = "pack";
        pack.packSku = "pack_starter";
        ApiUserReward hat;
        hat.type = "cosmetic";
        hat.itemSku = "hat_crown";
        // One entry is drawn per reward, so the size of this list is the number of days.
        daily.rewards = {Coins(50), Coins(100), gems, pack, hat, Coins(500)};
        UserService::Instance()->SetClaimableRewards(std::vector<ApiUserClaimableReward>{daily});
        // Gives the screen and the button time to take in the schedule before the caller reads
        // them.
        Frames(3);
    }
    std::vector<F> States() {
        std::vector<F> out;
        // Keeps the order of the entries, so position i in the result is day i + 1.
        for (const auto& entry : screen->Entries()) out.push_back(entry->GetCurrentState());
        return out;
    }
    // A missing object counts as not shown, and so does one that is active itself but sits under
    // an inactive parent.
    bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveInHierarchy(); }
    // Days count from 1 here while the entries count from 0. The range is not checked, so n must
    // lie between 1 and the number of entries.
    DailyRewardEntry* Day(int n) { return screen->Entries()[static_cast<size_t>(n - 1)].Get(); }

    DailyRewardsScreen* screen = nullptr;
    DailyRewardsButton* button = nullptr;
};

TEST_F(DailyRewards, TheGridShowsEachDaysStateAndTheButtonOrTheTimer) {
    SignIn();
    Schedule("2026-12-28 11:59:50");  // due
    ASSERT_EQ(screen->Entries().size(), 6u);
    EXPECT_EQ(States(),
              (std::vector<F>{F::Claimed, F::Claimed, F::ReadyToClaim, F::NextToClaim, F::Locked, F::Locked}));
    ASSERT_TRUE(Day(1)->checkMark);
    EXPECT_TRUE(Day(1)->checkMark->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Day(3)->GetButton()->interactable);
    EXPECT_TRUE(Shown(Day(4)->tomorrowLabel));
    EXPECT_TRUE(Shown(Day(5)->lockedObject) && !Shown(Day(5)->tomorrowLabel));
    EXPECT_TRUE(screen->claimButton->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Shown(screen->claimTimer));
    EXPECT_EQ(button->Notifications(), 1);
    EXPECT_EQ(Day(3)->dayLabel->GetText(), "DAY 3");
    EXPECT_EQ(Day(2)->quantityLabel->GetText(), "x100");
    metatest::Screenshot("daily_rewards_due");

    Schedule("2026-12-28 12:01:30");  // 90 s ahead
    // The index is the same as before, but the reward is no longer due, so day 3 drops from
    // ReadyToClaim to NextToClaim and day 4 from NextToClaim to Locked.
    EXPECT_EQ(States(), (std::vector<F>{F::Claimed, F::Claimed, F::NextToClaim, F::Locked, F::Locked, F::Locked}));
    EXPECT_FALSE(screen->claimButton->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(Shown(screen->claimTimer));
    EXPECT_EQ(screen->claimTimerLabel->GetText(), TranslateOrKey("daily_rewards_comeback") + " 1m 30s");
    EXPECT_EQ(button->Notifications(), 0);

    // Exactly at the time it is not due yet; a whole second later it is, and day 3 unlocks.
    DeviceClock::Instance()->Advance(std::chrono::seconds(90));
    Frames(2);
    EXPECT_EQ(Day(3)->GetCurrentState(), F::NextToClaim);
    DeviceClock::Instance()->Advance(std::chrono::seconds(1));
    Frames(2);
    // A reward that falls due while the screen is up becomes Unlocked. ReadyToClaim, seen above,
    // came from a schedule that was already due when it arrived.
    EXPECT_EQ(Day(3)->GetCurrentState(), F::Unlocked);
    EXPECT_EQ(Day(4)->GetCurrentState(), F::NextToClaim);
    EXPECT_TRUE(screen->claimButton->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(button->Notifications(), 1);
}

TEST_F(DailyRewards, RenderingTheSameScheduleAgainReusesEveryEntry) {
    SignIn();
    Schedule("2026-12-28 11:00:00");
    std::vector<DailyRewardEntry*> first;
    for (const auto& entry : screen->Entries()) first.push_back(entry.Get());
    // The rewards stay the same and only the next index moves from 2 to 3, so the entries must
    // change state without being replaced.
    Schedule("2026-12-28 11:00:00", 3);
    std::vector<DailyRewardEntry*> second;
    for (const auto& entry : screen->Entries()) second.push_back(entry.Get());
    // Only the set of entry objects matters, not which day each one now serves, so both lists are
    // sorted before they are compared.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
}

TEST_F(DailyRewards, AClaimAgainstTheBackendIsCreditedOnceAndShownAsRewards) {
    SignIn();
    UserService::Instance()->FetchClaimableRewards();
    ASSERT_TRUE(Pump([&] { return screen->Entries().size() == 4; }));
    const int32_t coins = UserService::Instance()->GetUser()->coins;
    ASSERT_EQ(Day(1)->GetCurrentState(), F::ReadyToClaim);
    // The recorder listens from its construction on, so it has to exist before the claim is sent.
    // It stays alive for the second claim, which must add nothing to it.
    Recorder<ShowRewardsEvent> shown;
    screen->OnClaimButtonPressed();
    ASSERT_TRUE(Pump([&] { return !shown.seen.empty(); }));
    ASSERT_EQ(shown.seen[0].rewardsToShow.size(), 1u);
    EXPECT_EQ(shown.seen[0].rewardsToShow[0].type, "coins");
    EXPECT_EQ(UserService::Instance()->GetUser()->coins, coins + 50);
    Frames(3);
    // The claim moves the index from 0 to 1, which turns day 1 from ReadyToClaim into Claimed.
    EXPECT_EQ(screen->Schedule().nextRewardIndex, 1);
    EXPECT_EQ(Day(1)->GetCurrentState(), F::Claimed);
    EXPECT_FALSE(screen->claimButton->GetGameObject().ActiveInHierarchy()) << "next one from 2030 on";
    metatest::Screenshot("daily_rewards_claimed");

    // The backend refuses a second claim: the reward stays ready and nothing is shown.
    ASSERT_TRUE(Settle());
    Schedule("2026-12-28 11:00:00", 0);  // a stale schedule that still offers day 1
    screen->OnClaimButtonPressed();
    // There is no event to wait for when a claim is refused, so the test waits for the requests to
    // end before it checks that nothing changed.
    ASSERT_TRUE(Settle());
    Frames(3);
    EXPECT_EQ(shown.seen.size(), 1u);
    EXPECT_EQ(UserService::Instance()->GetUser()->coins, coins + 50);
    EXPECT_EQ(Day(1)->GetCurrentState(), F::ReadyToClaim);
    // After the refusal both ways to claim, the day's own button and the screen's, must accept a
    // press again.
    EXPECT_TRUE(Day(1)->GetButton()->interactable);
    EXPECT_TRUE(screen->claimButton->interactable);
}

}  // namespace
