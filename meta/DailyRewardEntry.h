#pragma once
// One day of the daily rewards grid: the day, the reward's picture and rarity tag, and the look
// of its state (locked, "tomorrow", ready and pulsing, claimed with a check mark).
#include <functional>
#include <string>

#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "meta/DailyRewardFlags.h"
#include "online/records/ApiUserReward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class DailyRewardEntry : public UIComponentOf<DailyRewardFlags> {
public:
    static constexpr const char* DAY_KEY = "daily_rewards_day";

    void OnInit() override;
    virtual void LockEntry();
    virtual void UnlockEntry();
    virtual void ClaimedEntry();
    virtual void Render();
    virtual void SetItemImageOutline(bool outline) { outlineOn = outline; }
    virtual void DisplayCanClaimVFX() {}
    // The picture's sprite path; the base uses "Textures/Cosmetic/None" without outline.
    virtual void RenderItemImage();
    virtual void RenderItemBackground();
    virtual void OnRewardDataSet() {}

    const ApiUserReward& GetRewardData() const { return rewardData; }
    ui::Button* GetButton() const { return button.Get(); }
    DailyRewardFlags GetCurrentState() const { return currentState; }
    void SetCurrentState(DailyRewardFlags state) { currentState = state; }
    void SetIndex(int i) { index = i; }
    int Index() const { return index; }
    void SetRewardData(const ApiUserReward& reward) {
        rewardData = reward;
        OnRewardDataSet();
    }
    void SetOnEntryClickedAction(std::function<void()> action) { onEntryClicked = std::move(action); }
    void CanClaimAnimation(float delay);
    void UnlockedAnimation(float delay);
    // The claim look: back to rest scale, then the check mark pops in.
    void AnimatieClaim();
    void NextToClaimEntry();
    void OnEntryClicked() { AnimatieClaim(); }
    void OnTriggerClaimReward();
    // The picture's sprite path as last drawn.
    const std::string& SpritePath() const { return spritePath; }
    bool OutlineOn() const { return outlineOn; }
    bool IsPulsing() const { return scaleAnimation && scaleAnimation->IsActive(); }

    float itemOutLine = 2;
    std::string outlineColorHex = "#62441C";
    float maxScaleValue = 1.025f;
    float minScaleValue = 0.975f;
    float scalingBeatSpeed = 0.75f;
    engine::Vector3 startScale{1, 1, 1};
    float shakeDuration = 0.5f;
    engine::Vector3 toShake{0, 0, -15};
    int vibrato = 10;
    float elasticity = 10;

    engine::Ref<ui::Button> button;
    engine::Ref<ui::Image> entryImage;
    engine::Ref<ui::Image> itemRarityImage;
    engine::Ref<ui::Image> checkMark;
    engine::Ref<engine::GameObject> lockedObject;
    engine::Ref<engine::GameObject> tomorrowLabel;
    engine::Ref<engine::GameObject> canClaimVFX;
    engine::Ref<ui::Text> dayLabel;
    engine::Ref<ui::Text> quantityLabel;

protected:
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The rarity whose colour the tag takes.
    virtual std::string Rarity() const { return "Common"; }
    // Shows the picture at path, untinted; a missing one leaves the image's swatch.
    void SetSprite(std::string path);

    ApiUserReward rewardData;
    int index = -1;
    DailyRewardFlags currentState = DailyRewardFlags::Data;

private:
    void OnLanguageChanged(const LocalizationLanguageChangeEvent&) { WriteDay(); }
    void WriteDay();
    void StopAnimations();

    std::function<void()> onEntryClicked;
    std::string spritePath;
    bool outlineOn = false;
    tween::TweenPtr scaleAnimation;
    tween::TweenPtr shakeAnimation;
    tween::TweenPtr claimAnimation;
};
