#pragma once
// Reveals the rewards of a request one after another, in list order; closes after the last.
#include <cstddef>
#include <vector>

#include "online/records/ApiUserReward.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

class ShowRewardsPopup : public UIPopupOf<ShowRewardsEvent> {
public:
    // A request without rewards closes the popup at once; otherwise its rewards replace any
    // still queued and the first is shown.
    void SetPopup(const ShowRewardsEvent& e) override;
    // Stays closed while there is nothing to show.
    void Show(bool skipAnimation) override;
    // The OK button: the next reward, or, after the last, the popup closes.
    void Next();

    // The reward on screen; none when there is nothing to show.
    const ApiUserReward* CurrentReward() const;
    size_t CurrentRewardIndex() const { return currentRewardIndex; }
    const std::vector<ApiUserReward>& Rewards() const { return rewards; }

protected:
    // Shows the current reward; panels hook in here.
    virtual void DisplayItem() {}

private:
    std::vector<ApiUserReward> rewards;
    size_t currentRewardIndex = 0;
};
