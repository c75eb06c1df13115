#include "meta/ShowRewardsPopup.h"

void ShowRewardsPopup::SetPopup(const ShowRewardsEvent& e) {
    rewards = e.rewardsToShow;
    currentRewardIndex = 0;
    if (rewards.empty()) {
        if (IsVisible()) Hide(true);
        return;
    }
    DisplayItem();
}

void ShowRewardsPopup::Show(bool skipAnimation) {
    if (rewards.empty()) return;
    UIPopupOf<ShowRewardsEvent>::Show(skipAnimation);
}

const ApiUserReward* ShowRewardsPopup::CurrentReward() const {
    return currentRewardIndex < rewards.size() ? &rewards[currentRewardIndex] : nullptr;
}

void ShowRewardsPopup::Next() {
    if (rewards.empty()) return;
    if (currentRewardIndex + 1 < rewards.size()) {
        ++currentRewardIndex;
        DisplayItem();
        return;
    }
    rewards.clear();
    currentRewardIndex = 0;
    Hide(false);
}
