/*
 * Animates the button's scale on press, release and exit, and manages the filler child. OnStart
 * must have found the transform and button before the pointer handlers do anything, as each asks
 * IsButtonAndInteractable first. ScaleTo animates and SetScaleNow jumps, both setting one value on
 * all axes.
 */
#include "ui/buttons/ButtonHoverHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

void ButtonHoverHelper::OnStart() {
    rectTransform = ui::GetRectTransform(*this);
    m_button = GetGameObject().GetComponent<ui::Button>();
}

// Not a plain query: if the button is missing or not interactable and baseScale has been measured,
// it also stops the tween and restores the scale.
bool ButtonHoverHelper::IsButtonAndInteractable() {
    if (!rectTransform) return false;
    const ui::Button* b = m_button.Get();
    if (b && b->interactable) return true;
    if (isScaleSetup) {
        // Stopped first, or the tween would go on overwriting the scale set on the next line.
        if (scaleTween_) scaleTween_->Kill(false);
        SetScaleNow(baseScale);
    }
    return false;
}

void ButtonHoverHelper::ScaleTo(float scale, bool outCubic) {
    ui::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    // One scale tween at a time: the newest takes over from where the last one stands.
    if (scaleTween_) scaleTween_->Kill(false);
    auto t = tween::LocalScale(rt, scale, kDuration);
    if (outCubic) t->SetEase(tween::Ease::OutCubic);
    scaleTween_ = t;
}

void ButtonHoverHelper::SetScaleNow(float scale) {
    if (ui::RectTransform* rt = rectTransform.Get()) rt->SetLocalScale({scale, scale, scale});
}

void ButtonHoverHelper::DestroyFiller() {
    if (UIBlankRaycastable* f = hitboxFillerGraphic.Get()) engine::Destroy(&f->GetGameObject());
    hitboxFillerGraphic = nullptr;
}

void ButtonHoverHelper::OnPointerDown(ui::PointerEventData&) {
    if (!IsButtonAndInteractable()) return;
    wasClicked = true;
    // The step is subtracted, not multiplied: a base of 1 shrinks to 0.9, a base of 2 to 1.9.
    ScaleTo(baseScale - kShrink, true);
    // Removes a filler left by an earlier press, so there is at most one.
    DestroyFiller();
    engine::GameObject* filler = engine::GameObject::Create(kFillerName, &GetTransform());
    auto* rt = filler->AddComponent<ui::RectTransform>();
    // Anchors on the parent's corners with a zero size delta make the filler exactly as large as
    // the button's rect, and keep it so if that rect changes.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    hitboxFillerGraphic = filler->AddComponent<UIBlankRaycastable>();
}

void ButtonHoverHelper::OnPointerUp(ui::PointerEventData&) {
    if (!IsButtonAndInteractable()) return;
    wasClicked = false;
    ScaleTo(baseScale, false);
    DestroyFiller();
}

void ButtonHoverHelper::OnPointerExit(ui::PointerEventData&) {
    if (!IsButtonAndInteractable()) return;
    if (!isScaleSetup) {
        baseScale = rectTransform->LocalScale().x;
        isScaleSetup = true;
    }
    // A button still held keeps its shrunken scale when the pointer leaves.
    if (!wasClicked) ScaleTo(baseScale, true);
}

void ButtonHoverHelper::OnEnable() {
    if (isScaleSetup && rectTransform) SetScaleNow(baseScale);
}

void ButtonHoverHelper::OnDisable() {
    if (isScaleSetup) return;
    wasClicked = false;
    SetScaleNow(baseScale);
}
