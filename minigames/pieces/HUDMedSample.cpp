/*
 * Draws a test tube from dirty flags: a state marked by the owner is applied at the next update,
 * after which the flags are cleared. Before drawing, a running slide is ended, and each state
 * except Removed puts the liquid back at its resting place. Colour changes either snap or run as a
 * tween, with one colour tween held at a time.
 */
#include "minigames/pieces/HUDMedSample.h"

#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

void HUDMedSample::OnInit() {
    UIComponentOf<HUDMedSampleFlags>::OnInit();
    // Passes the already assigned image through the setter so that its rectangle and resting place
    // are recorded too.
    SetFillImage(fillImage.Get());
    MarkClean();
    MarkDirty(HUDMedSampleFlags::Empty);
}

void HUDMedSample::SetFillImage(ui::Image* image) {
    fillImage = engine::Ref<ui::Image>(image);
    auto* rt = image ? image->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
    imageRect = engine::Ref<ui::RectTransform>(rt);
    // The resting place is wherever the image stands at this moment, so call this while the liquid
    // is not displaced by a slide.
    if (rt) startAnchoredPosition = {rt->AnchoredPosition().x, rt->AnchoredPosition().y, 0};
}

void HUDMedSample::SetSmokeVFX(bool on) {
    if (auto* smoke = smokeVFX.Get()) smoke->SetActive(on);
}

void HUDMedSample::TryKillColorTween() {
    // Kill(true) completes the tween, so the liquid takes its target colour at once and the next
    // change starts from there.
    if (colorTween && colorTween->IsActive()) colorTween->Kill(true);
    colorTween.reset();
}

void HUDMedSample::TryKillMoveTween() {
    if (movementTween && movementTween->IsActive()) movementTween->Kill(true);
    movementTween.reset();
}

void HUDMedSample::SetFillImageColor(engine::Color color, bool animate) {
    TryKillColorTween();
    auto* image = fillImage.Get();
    if (!image) return;
    if (animate)
        colorTween = ui::ColorTo(image, color, colorTweenDuration);
    else
        image->color = color;
}

void HUDMedSample::BackToRest() {
    if (auto* rt = imageRect.Get()) rt->SetAnchoredPosition({startAnchoredPosition.x, startAnchoredPosition.y});
}

void HUDMedSample::PlayRemoveAnimation() {
    auto* rt = imageRect.Get();
    if (!rt) return;
    // Two heights below rest: with a resting y of 10 and a height of 50 the slide ends at -90.
    const engine::Vector2 end{startAnchoredPosition.x, startAnchoredPosition.y - 2 * rt->GetRect().height};
    movementTween = ui::AnchorPosTo(rt, end, 0.3f);
    TaskSound::Play(kRemoveSound);
}

void HUDMedSample::OnUpdate() {
    if (!IsDirty()) return;
    // Must precede the states below, or a slide still running would go on moving the liquid after
    // BackToRest.
    TryKillMoveTween();
    if (IsDirty(HUDMedSampleFlags::Empty)) {
        BackToRest();
        SetFillImageColor(emptyColor, false);
        SetSmokeVFX(false);
    }
    // The checks run in enum order and are not exclusive. With Empty and FilledAnimated both
    // marked, the colour first snaps to empty and then tweens to filled.
    if (IsDirty(HUDMedSampleFlags::FilledAnimated)) {
        BackToRest();
        SetFillImageColor(filledColor, true);
        SetSmokeVFX(true);
    }
    if (IsDirty(HUDMedSampleFlags::Filled)) {
        BackToRest();
        SetFillImageColor(filledColor, false);
        SetSmokeVFX(false);
    }
    if (IsDirty(HUDMedSampleFlags::Anomalous)) {
        BackToRest();
        SetFillImageColor(anomalyColor, true);
        SetSmokeVFX(false);
    }
    // No BackToRest here: the liquid stays out of view below until another state brings it back.
    if (IsDirty(HUDMedSampleFlags::Removed)) {
        PlayRemoveAnimation();
        SetSmokeVFX(false);
    }
    MarkClean();
}

void HUDMedSample::OnDisable() {
    TryKillColorTween();
    SetSmokeVFX(false);
}
