/*
 * Shows one quest and reports clicks on it by quest id. OnInit gathers the row's parts by name and
 * tolerates missing ones. Show runs the base Show and then Render, which hides the row again if
 * there is no quest or its reward is claimed, and otherwise fills in the name and passes on to
 * RenderPersonalQuest for the progress.
 */
#include "fishing/HUDQuestEntry.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/tweens/SliderAnimation.h"

namespace {
engine::GameObject* QuestPart(engine::Transform& root, const char* name) {
    engine::Transform* t = root.FindBreadthFirst(name);
    return t ? &t->GetGameObject() : nullptr;
}
void SetActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void HUDQuestEntry::OnInit() {
    UIComponent::OnInit();
    engine::Transform& root = GetTransform();
    if (auto* g = QuestPart(root, "DescriptionLabel")) questDescriptionText = g->GetComponent<ui::Text>();
    if (auto* g = QuestPart(root, "ProgressLabel")) questProgressText = g->GetComponent<ui::Text>();
    if (auto* g = QuestPart(root, "SliderProgress")) questProgressSlider = g->GetComponent<SliderAnimation>();
    isCompletedGameObject = QuestPart(root, "IsCompleted");
    completeIconGameObject = QuestPart(root, "CompleteIcon");
    completedBackground = QuestPart(root, "CompletedBackground");
    questEntryButton = GetGameObject().GetComponent<ui::Button>();
    if (auto* b = questEntryButton.Get()) {
        engine::Ref<HUDQuestEntry> self(this);
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnQuestEntryClicked();
        });
    }
    // Takes 3 units off the row's height and leaves the width alone.
    if (auto* rt = GetRectTransform()) rt->SetSizeDelta(rt->SizeDelta() - engine::Vector2{0, 3});
}

// Render has to come last: it may hide a claimed quest, and the base Show would undo that.
void HUDQuestEntry::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    Render();
}

void HUDQuestEntry::OnQuestEntryClicked() {
    if (onHUDEntryClicked) onHUDEntryClicked(GetQuestId());
}

void HUDQuestEntry::Render() {
    if (!quest || IsClaimed()) {
        Hide(false);
        return;
    }
    if (auto* t = questDescriptionText.Get()) {
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*t, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorShadow);
        t->SetText(quest->name);
    }
    RenderPersonalQuest();
}

// Reads quest without a check, so it must hold a value; Render makes sure of that before calling.
void HUDQuestEntry::RenderPersonalQuest() {
    ui::Text* progress = questProgressText.Get();
    if (progress)
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*progress, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorShadow);
    const int required = quest->required;
    if (quest->personal) {
        const ApiUserQuest& p = *quest->personal;
        // The shown value stays within the goal: 7 of 5 reads "5/5". The inner max keeps the upper
        // bound from dropping below 0, which std::clamp does not allow.
        if (progress)
            progress->SetText(StringFormat("{0}/{1}", std::clamp(p.value, 0, std::max(0, required)), required));
        // The casts keep the fraction, so 3 of 4 gives 0.75, and a goal of 0 gives an empty bar
        // instead of a division by zero.
        if (auto* s = questProgressSlider.Get())
            s->StartTween(required != 0 ? float(p.value) / float(required) : 0.0f, false);
        SetActive(isCompletedGameObject.Get(), p.is_completed);
        SetActive(completeIconGameObject.Get(), p.is_completed);
        SetActive(completedBackground.Get(), p.is_completed);
        if (progress) progress->GetGameObject().SetActive(!p.is_completed);
        return;
    }
    // The quest has no personal record, so it is drawn as not started, such as "0/5", and any
    // completed look from an earlier render is cleared.
    if (progress) progress->SetText(StringFormat("0/{0}", required));
    if (auto* s = questProgressSlider.Get()) s->StartTween(0, true);
    SetActive(isCompletedGameObject.Get(), false);
    SetActive(completeIconGameObject.Get(), false);
    SetActive(completedBackground.Get(), false);
    if (progress) progress->GetGameObject().SetActive(true);
}
