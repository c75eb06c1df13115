/*
 * Keeps the badge in step with the clock. The schedule is filled from two sides, a deferred read
 * of what the user service already holds and each later update event. OnUpdate turns it into a
 * badge count every frame, so the badge appears when the time passes without needing an event.
 */
#include "meta/DailyRewardsButton.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "ui/Layout.h"
#include "online/UserService.h"

void DailyRewardsButton::OnCreate() {
    if (engine::GameObject* g = layout::FindObject(GetTransform(), "DailyRewardsNotifications"))
        canClaimNotification = g->GetComponent<HUDNotifications>();
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(this, &DailyRewardsButton::OnClaimableRewardsUpdated);
    // The button may be gone when the deferred call runs, so the callback holds a Ref and checks
    // it. Find needs a mutable list, hence the local copy.
    engine::Ref<DailyRewardsButton> self(this);
    if (TimeManager* time = TimeManager::Instance())
        time->Defer([self] {
            DailyRewardsButton* b = self.Get();
            UserService* users = UserService::Instance();
            if (!b || !users || !users->IsLoggedIn() || !users->GetClaimableRewards()) return;
            auto list = *users->GetClaimableRewards();
            if (ApiUserClaimableReward* entry = DailyRewardsSchedule::Find(list)) b->Take(*entry);
        });
}

void DailyRewardsButton::OnDestroy() {
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &DailyRewardsButton::OnClaimableRewardsUpdated);
}

void DailyRewardsButton::OnClaimableRewardsUpdated(const UserClaimableRewardsUpdatedEvent& e) {
    if (!e.claimableRewards) return;
    auto list = *e.claimableRewards;
    if (ApiUserClaimableReward* entry = DailyRewardsSchedule::Find(list)) Take(*entry);
}

void DailyRewardsButton::Take(const ApiUserClaimableReward& entry) {
    schedule.Take(entry);
    dailyRewardsCount = static_cast<int>(entry.rewards.size());
}

void DailyRewardsButton::OnUpdate() {
    // Before the first Take the count is -1, which HasNext rejects, so the badge is 0.
    SetNotifications(schedule.HasNext(dailyRewardsCount) && schedule.IsDue() ? 1 : 0);
}

void DailyRewardsButton::SetNotifications(int n) {
    // The initial -1 differs from both 0 and 1, so the first update reaches the badge.
    if (n == notifications) return;
    notifications = n;
    if (HUDNotifications* badge = canClaimNotification.Get()) badge->SetNotifications(n);
}
