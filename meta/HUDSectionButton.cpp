/*
 * Draws a section button when it is marked dirty and runs its one-time pop-in. The setters only
 * store values, so a caller must mark the button dirty to see them. The first Render starts the
 * pop-in; selection scaling waits until a timer reports the pop-in over, so that the two do not
 * drive the scale together.
 */
#include "meta/HUDSectionButton.h"

#include "core/TimeManager.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

void HUDSectionButton::OnInit() {
    UIComponentOf<HUDSectionButtonFlags>::OnInit();
    scaleAnimation = GetGameObject().GetComponent<ScaleAnimation>();
    sectionButton = GetGameObject().GetComponent<ui::Button>();
    sectionText = GetGameObject().GetComponentInChildren<ui::Text>(true);
    engine::Ref<HUDSectionButton> self(this);
    if (ui::Button* b = sectionButton.Get())
        b->onClick.AddListener([self] {
            if (HUDSectionButton* s = self.Get(); s && s->onSectionClicked) s->onSectionClicked();
        });
}

void HUDSectionButton::OnUpdate() {
    if (!IsDirty()) return;
    Render();
    MarkClean();
}

void HUDSectionButton::Render() {
    if (ui::Text* label = sectionText.Get()) {
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*label, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorNoStroke);
        label->SetText(TranslateOrKey(sectionName));
        label->color = isSelected ? selectedColor : unselectedColor;
    }
    if (initialAnimationShowed) {
        // Kill(false) leaves the scale where it is, so the new tween carries on from there without
        // a jump.
        if (buttonTween && buttonTween->IsActive()) buttonTween->Kill(false);
        buttonTween = tween::LocalScale(&GetTransform(), isSelected ? 1.05f : 1.0f, 0.1f);
    }
    if (initialAnimationStarted) return;
    initialAnimationStarted = true;
    // Zero scale keeps the button unseen during its delay.
    GetTransform().SetLocalScale({0, 0, 0});
    float duration = 0;
    if (ScaleAnimation* pop = scaleAnimation.Get()) {
        pop->SetInitialDelay(initialDelayAnimation);
        pop->StartTween(false);
        duration = pop->GetDuration();
    } else {
        GetTransform().SetLocalScale({1, 1, 1});
    }
    engine::Ref<HUDSectionButton> self(this);
    if (TimeManager* time = TimeManager::Instance())
        time->Delay(
            [self] {
                if (HUDSectionButton* s = self.Get()) s->initialAnimationShowed = true;
            },
            initialDelayAnimation + duration);
}

void HUDSectionButton::OnDisable() {
    UIComponentOf<HUDSectionButtonFlags>::OnDisable();
    // Kill(true) jumps to the end value, so a button disabled in mid-tween is not left between 1.0
    // and 1.05.
    if (buttonTween && buttonTween->IsActive()) buttonTween->Kill(true);
    buttonTween.reset();
}
