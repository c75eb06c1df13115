/*
 * Keeps a user's reward record, the schedule derived for it and the entry widgets together in one
 * UI widget, so button, timer and grid can all be drawn from the same state. Entries in use sit in
 * one list, and a separate map holds entries by key for reuse. The claim outcome arrives through
 * two virtual handlers, one for success and one for error, which a subclass may override.
 */
#pragma once
// The daily rewards screen: a grid of day entries with their states, a claim button while a
// reward is due and a comeback timer while it is not. Claiming asks the backend, stores the new
// user and schedule, and opens the rewards popup.
#include <map>
#include <string>
#include <vector>

#include "meta/DailyRewardEntry.h"
#include "meta/DailyRewardsSchedule.h"
#include "online/ApiError.h"
#include "online/UserClaimableRewardsUpdatedEvent.h"
#include "online/records/ApiUserClaimableReward.h"
#include "online/records/ApiUserRewardsClaimResponse.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"
#include "ui/tweens/ScaleBreathingAnimation.h"

class DailyRewardsScreen : public UIWidget {
public:
    static constexpr const char* CLAIM_KEY = "daily_rewards_comeback";
    static constexpr const char* kEntryTemplate = "Prefabs/UI/DailyRewards/DailyRewardsEntry";

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void OnClaimButtonPressed();
    virtual void OnDailyRewardClaimSuccess(const ApiUserRewardsClaimResponse& e);
    virtual void OnDailyRewardClaimError(const ApiError& e);
    void RenderDailyRewards();
    void PutInPoolCreatedEntries();
    DailyRewardEntry* GetEntry(const ApiUserReward& reward);
    DailyRewardEntry* CreateEntry(const ApiUserReward& reward);
    static std::string GetEntryKeyForReward(const ApiUserReward& reward);
    int GetSecondsLeftUntilNextReward() const { return schedule.SecondsLeft(); }
    void UpdateClaimButtonState();
    void UpdateNextRewardState();
    // The two flags are independent, but the template places button and timer at the same spot, so
    // passing true for both draws them over each other.
    void ActivateButtonAndTimer(bool buttonShown, bool timerShown);

    const std::vector<engine::Ref<DailyRewardEntry>>& Entries() const { return dailyRewardsEntries; }
    const DailyRewardsSchedule& Schedule() const { return schedule; }

    engine::Ref<ui::Button> claimButton;
    engine::Ref<engine::GameObject> claimTimer;
    engine::Ref<ui::Text> claimTimerLabel;
    engine::Ref<engine::Transform> rewardsContainer;
    engine::Ref<ScaleBreathingAnimation> buttonScalingAnimation;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnClaimableRewardsUpdated(const UserClaimableRewardsUpdatedEvent& e);
    void TakeFromUserService();
    // The flag decides, not the list: with hasRewards false the count is 0 even if dailyRewards
    // still holds seven rewards.
    int RewardCount() const { return hasRewards ? static_cast<int>(dailyRewards.rewards.size()) : 0; }

    DailyRewardsSchedule schedule;
    std::vector<engine::Ref<DailyRewardEntry>> dailyRewardsEntries;
    // Each key maps to a list, so several entries can wait under one key. GetEntryKeyForReward is
    // static, so a key depends on the reward and not on this screen's state.
    std::map<std::string, std::vector<engine::Ref<DailyRewardEntry>>> dailyRewardsEntriesPool;
    ApiUserClaimableReward dailyRewards;
    bool hasRewards = false;
};
