/*
 * Draws one quest row and passes its claim clicks on. Work is queued as dirty flags: OnUpdate
 * takes the pending flags, then runs Disable, Render and OnQuestClaimed in that order. Render
 * fills in the name and leaves the reward rows and the progress display to RenderRewards and
 * RenderPersonalQuest, both of which read the stored quest. A click goes through OnTriggerClaim to
 * the owner's onClaim callback; the row does not mark the quest claimed itself.
 */
#include "meta/QuestEntry.h"

#include "core/TimeManager.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "platform/engine/Engine.h"

void QuestEntry::OnInit() {
    UIComponentOf<QuestEntryFlags>::OnInit();
    // Flags set so far are dropped, so the first update does a plain redraw.
    MarkClean();
    MarkDirty(QuestEntryFlags::Data);
    engine::Transform& t = GetTransform();
    if (engine::GameObject* g = layout::FindObject(t, "RewardsContent"))
        rewardsParent = g->GetComponent<ui::RectTransform>();
    descriptionText = layout::FindText(t, "DescriptionLabel");
    questProgressText = layout::FindText(t, "QuestProgressLabel");
    if (engine::GameObject* g = layout::FindObject(t, "QuestProgressSlider"))
        questProgressSlider = g->GetComponent<SliderAnimation>();
    claimedGameObject = layout::FindObject(t, "Claimed");
    canClaimGameObject = layout::FindObject(t, "CanClaim");
    onClaimedVFX = layout::FindObject(t, "ClaimedVFX");
    // The listeners hold a Ref instead of this, so a click that comes after the row is gone does
    // nothing.
    engine::Ref<QuestEntry> self(this);
    auto claim = [self] {
        if (QuestEntry* q = self.Get()) q->OnTriggerClaim();
    };
    if ((questButton = GetGameObject().GetComponent<ui::Button>())) questButton->onClick.AddListener(claim);
    if ((questClaimButton = layout::FindButton(t, "ClaimButton"))) questClaimButton->onClick.AddListener(claim);
}

void QuestEntry::OnUpdate() {
    UIComponentOf<QuestEntryFlags>::OnUpdate();
    if (!IsDirty()) return;
    // The flags are read and cleared before the work, because Render may set Disable again;
    // clearing afterwards would lose that request.
    const bool disable = IsDirty(QuestEntryFlags::Disable);
    const bool data = IsDirty(QuestEntryFlags::Data);
    const bool claimed = IsDirty(QuestEntryFlags::Claimed);
    MarkClean();
    if (disable) Disable();
    if (data) Render();
    // Must follow Render, which switches the claim effect off; the other way round the effect
    // would vanish at once.
    if (claimed) OnQuestClaimed();
}

void QuestEntry::Disable() {
    apiQuest.reset();
    Hide(false);
}

void QuestEntry::Render() {
    if (!apiQuest) {
        // Without a quest the hide is left to a later OnUpdate, and the row keeps its old content
        // until then.
        MarkDirty(QuestEntryFlags::Disable);
        return;
    }
    if (onClaimedVFX) onClaimedVFX->SetActive(false);
    if (descriptionText) descriptionText->SetText(apiQuest->name);
    RenderRewards();
    RenderPersonalQuest();
}

// Reward rows are reused by index: one is created when the index reaches the end of the list, and
// surplus ones are hidden, not destroyed. Going from one reward to three creates rows 1 and 2;
// going back to one hides them again.
void QuestEntry::RenderRewards() {
    const auto& rewards = apiQuest->rewards;
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i == rewardEntries.size()) {
            engine::Transform* parent = rewardsParent ? &rewardsParent->GetTransform() : &GetTransform();
            auto* row = GetEngine().Instantiate<QuestRewardEntry>(QuestRewardEntry::kTemplate, parent);
            if (!row) return;
            rewardEntries.emplace_back(row);
        }
        QuestRewardEntry* row = rewardEntries[i].Get();
        if (!row) continue;
        row->SetReward(rewards[i]);
        // A visible row is redrawn directly; a hidden one draws itself in OnShowing.
        if (row->IsVisible())
            row->Render();
        else
            row->Show(false);
    }
    for (size_t i = rewards.size(); i < rewardEntries.size(); ++i)
        if (QuestRewardEntry* row = rewardEntries[i].Get())
            if (row->IsVisible()) row->Hide(false);
}

void QuestEntry::RenderPersonalQuest() {
    const ApiQuest& q = *apiQuest;
    // A requirement of zero or less becomes 1, which keeps the division below valid.
    const float required = q.required > 0 ? static_cast<float>(q.required) : 1.0f;
    bool sliderShown = true;
    bool canClaim = false;
    bool claimed = false;
    std::string text;
    if (!q.personal) {
        text = "0/" + std::to_string(q.required);
        if (SliderAnimation* s = questProgressSlider.Get()) s->StartTween(0, true);
    } else {
        const auto& p = *q.personal;
        // Tested before is_completed, so a quest that is both reads as claimed and offers no
        // claim.
        if (p.has_claimed) {
            text = TranslateOrKey("claimed");
            claimed = true;
        } else if (p.is_completed) {
            text = TranslateOrKey("completed");
            sliderShown = false;
            canClaim = true;
        } else {
            text = std::to_string(p.value) + "/" + std::to_string(q.required);
        }
        // A value of 3 with 12 required gives the text "3/12" and a bar target of 0.25.
        if (SliderAnimation* s = questProgressSlider.Get())
            s->StartTween(static_cast<float>(p.value) / required, false);
    }
    if (questProgressText) questProgressText->SetText(text);
    if (SliderAnimation* s = questProgressSlider.Get()) s->GetGameObject().SetActive(sliderShown);
    if (canClaimGameObject) canClaimGameObject->SetActive(canClaim);
    if (claimedGameObject) claimedGameObject->SetActive(claimed);
}

// Progress is checked again on each click, since the button on the row itself is not switched off
// for unfinished or claimed quests.
void QuestEntry::OnTriggerClaim() {
    if (!apiQuest || !apiQuest->personal) return;
    if (!apiQuest->personal->is_completed || apiQuest->personal->has_claimed) return;
    if (onClaim) onClaim(*apiQuest);
}

void QuestEntry::OnQuestClaimed() {
    if (Singleton<AudioManager>::HasInstance())
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play("Sounds/SFX/SFX_FishingDailyQuestReclaim", AudioType::Effect, 1);
    if (onClaimedVFX) onClaimedVFX->SetActive(true);
    engine::Ref<QuestEntry> self(this);
    // The effect is switched off later through a Ref, as the row may be gone by then.
    if (TimeManager* time = TimeManager::Instance())
        time->Delay(
            [self] {
                if (QuestEntry* q = self.Get())
                    if (q->onClaimedVFX) q->onClaimedVFX->SetActive(false);
            },
            6);
}
