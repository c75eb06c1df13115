/*
 * Draws one reward as a picture or colour swatch with its amount, and hides itself when no reward
 * is set.
 */
#include "meta/QuestRewardEntry.h"

#include "ui/Layout.h"
#include "meta/ShopPicture.h"

void QuestRewardEntry::OnInit() {
    UIComponent::OnInit();
    rewardImage = layout::FindImage(GetTransform(), "RewardImage");
    rewardText = layout::FindText(GetTransform(), "RewardLabel");
}

void QuestRewardEntry::Render() {
    if (!reward) {
        Hide(false);
        return;
    }
    iconPath = "Textures/RewardIcons/" + reward->type;
    // The packaged picture of the kind; a fill of the kind's colour when there is none.
    if (shoppicture::Show(rewardImage.Get(), iconPath)) {
        // Rows are reused, so a swatch colour left by an earlier reward would tint the picture.
        rewardImage->color = engine::Color::White();
    } else if (rewardImage) {
        // Drops the picture of an earlier reward, which would otherwise show under the new colour.
        rewardImage->sprite = nullptr;
        const bool gems = reward->type == "gems";
        const bool coins = reward->type == "coins";
        rewardImage->color = gems    ? engine::Color{0.35f, 0.75f, 0.9f, 1}
                             : coins ? engine::Color{0.95f, 0.8f, 0.3f, 1}
                                     : engine::Color{0.6f, 0.5f, 0.8f, 1};
    }
    if (rewardText) rewardText->SetText("+" + std::to_string(reward->quantity));
}
