#pragma once
// The menu's daily rewards button: a badge of 1 while the next daily reward is due.
#include <string>

#include "frontend/HUDNotifications.h"
#include "meta/DailyRewardsSchedule.h"
#include "online/UserClaimableRewardsUpdatedEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class DailyRewardsButton : public engine::Component {
public:
    int Notifications() const { return notifications; }

    // The badge of the descendant "DailyRewardsNotifications".
    engine::Ref<HUDNotifications> canClaimNotification;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnClaimableRewardsUpdated(const UserClaimableRewardsUpdatedEvent& e);
    void Take(const ApiUserClaimableReward& entry);
    void SetNotifications(int n);

    DailyRewardsSchedule schedule;
    int dailyRewardsCount = -1;
    int notifications = -1;
};
