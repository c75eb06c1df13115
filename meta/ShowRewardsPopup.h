#pragma once
// Reveals every received reward one at a time, each in the panel of its kind: items first, then
// coins, gems and packs. A pack opens in place and its contents queue right behind it.
#include <cstdint>
#include <string>
#include <vector>

#include "meta/HUDReward.h"
#include "online/records/ApiUserReward.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/PopupRequests.h"
#include "ui/UIComponent.h"
#include "ui/UIPopup.h"

class ShowRewardsPopup : public UIPopupOf<ShowRewardsEvent> {
public:
    // A queue holds at most this many rewards.
    static constexpr size_t kMaxRewards = 256;

    void OnInit() override;
    // A request without rewards keeps the popup closed; otherwise its rewards replace any still
    // queued and the first is shown.
    void SetPopup(const ShowRewardsEvent& e) override;
    void Show(bool skipAnimation) override;
    // Sorts the batch by kind and puts it right after the current reward.
    void AddRewards(const std::vector<ApiUserReward>& list);
    void DisplayItem();
    void ShowNextReward();
    void OnSkipReward() { ShowNextReward(); }
    // The OK button: the next reward, or, after the last, the popup closes.
    void OnTriggerNextReward();
    void EquipReward();
    void HideAllHUDRewards();
    void SetOKButton(bool hide, bool skipAnimation);

    template <class T>
    T* GetHUDReward() const {
        for (const auto& r : hUDRewards)
            if (auto* t = dynamic_cast<T*>(r.Get())) return t;
        return nullptr;
    }
    template <class T>
    void SetActiveHUDReward() {
        for (const auto& r : hUDRewards) {
            HUDReward* panel = r.Get();
            if (!panel) continue;
            if (dynamic_cast<T*>(panel))
                panel->Show(false);
            else if (panel->IsVisible())
                panel->Hide(false);
        }
    }

    // The reward on screen; none when there is nothing to show.
    const ApiUserReward* CurrentReward() const;
    size_t CurrentRewardIndex() const { return currentRewardIndex; }
    const std::vector<ApiUserReward>& Rewards() const { return rewards; }
    const std::vector<engine::Ref<HUDReward>>& Panels() const { return hUDRewards; }

    engine::Ref<UIComponent> confirmationUIComponent;
    engine::Ref<ui::Button> confirmationButton;
    const std::vector<std::string> rewardsPreferences{"item", "coins", "gems", "pack"};

protected:
    void OnOpen() override;
    void OnClose() override;
    void OnDisable() override;

private:
    void StopLoop();

    std::vector<engine::Ref<HUDReward>> hUDRewards;
    std::vector<ApiUserReward> rewards;
    uint8_t currentRewardIndex = 0;
    engine::Ref<audio::AudioSource> rewardsLoopSource;
};
