/*
 * Declares the quest row, which keeps a copy of its quest and references to the widgets that show
 * it. The owner sets the quest and onClaim, then shows the row or marks it dirty; the drawing
 * follows in OnUpdate.
 */
#pragma once
// One quest row: name, progress text and bar, rewards, and the claim button once completed.
#include <functional>
#include <optional>
#include <vector>

#include "meta/QuestEntryFlags.h"
#include "meta/QuestRewardEntry.h"
#include "online/records/ApiQuest.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"
#include "ui/tweens/SliderAnimation.h"

class QuestEntry : public UIComponentOf<QuestEntryFlags> {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Fishing/Quests/FishingQuestEntry";

    void OnInit() override;
    // Stores the quest without asking for a redraw; the caller marks Data or shows the row.
    void SetApiQuest(std::optional<ApiQuest> quest) { apiQuest = std::move(quest); }
    const std::optional<ApiQuest>& Quest() const { return apiQuest; }
    void Render();
    void RenderRewards();
    void RenderPersonalQuest();
    void OnQuestClaimed();
    void Disable();
    void OnTriggerClaim();

    // These references are looked up by name in OnInit and may stay empty, so each use checks them
    // first.
    engine::Ref<ui::RectTransform> rewardsParent;
    engine::Ref<ui::Text> descriptionText;
    engine::Ref<ui::Text> questProgressText;
    engine::Ref<SliderAnimation> questProgressSlider;
    engine::Ref<engine::GameObject> claimedGameObject;
    engine::Ref<engine::GameObject> canClaimGameObject;
    engine::Ref<engine::GameObject> onClaimedVFX;
    // Sits on the row's own object, while questClaimButton is a child; both trigger the same
    // claim.
    engine::Ref<ui::Button> questButton;
    engine::Ref<ui::Button> questClaimButton;
    // Index i shows reward i; the list grows but does not shrink.
    std::vector<engine::Ref<QuestRewardEntry>> rewardEntries;
    std::function<void(const ApiQuest&)> onClaim;

protected:
    void OnShowing() override { MarkDirty(QuestEntryFlags::Data); }
    void OnUpdate() override;

private:
    // Empty means there is nothing to show, and Render then asks for the row to hide.
    std::optional<ApiQuest> apiQuest;
};
