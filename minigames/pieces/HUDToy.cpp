/*
 * Drives a toy through a drag: beginning enlarges it and drops the outline, each step moves it to
 * the pointer, clamps it and raises the listeners, and ending restores scale and outline. The
 * three handlers do nothing while canDrag is false. Scale changes made through ScaleToy share one
 * tween handle, so a new one first finishes the one before.
 */
#include "minigames/pieces/HUDToy.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransformUtility.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr float kScaleTime = 0.125f;
constexpr const char* kSoundFolder = "Sounds/SFX/Minigames/Mansion/";
}  // namespace

void HUDToy::OnSetup() {
    // A second call would record a moved toy's place as its initial position and replace the
    // material.
    if (isInitialized) return;
    isInitialized = true;
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    if (auto* rt = rectTransform.Get()) initialPosition = rt->AnchoredPosition();
    // The toy gets a material of its own, so the outline values written by HighlightToy stay with
    // this toy.
    auto copy = std::make_shared<render::Material>();
    copy->SetName(HIGHLIGHT_MATERIAL);
    if (auto* image = toyRenderer.Get()) image->SetMaterial(copy);
}

void HUDToy::SetCanDrag(bool value) {
    // OnEndDrag returns early once canDrag is false, so a toy locked while held has to be scaled
    // back here.
    if (!value) ScaleToy(SCALE_NORMAL);
    canDrag = value;
}

void HUDToy::TryKillScaleTween() {
    if (scaleTween && scaleTween->IsActive()) scaleTween->Kill(true);
    scaleTween.reset();
}

void HUDToy::ScaleToy(engine::Vector3 targetScale) {
    TryKillScaleTween();
    scaleTween = tween::LocalScale(&GetTransform(), targetScale, kScaleTime);
}

void HUDToy::ClampPosition() {
    ui::RectTransform* rt = rectTransform.Get();
    ui::RectTransform* box = draggContainer.Get();
    if (!rt || !box) return;
    // The limits lie half the container's size either side of zero: a 400 by 200 container allows
    // x from -200 to 200 and y from -100 to 100. The toy's own size isn't counted, so its edges
    // may stick out.
    const engine::Vector2 half = box->Size() * 0.5f;
    const engine::Vector2 p = rt->AnchoredPosition();
    rt->SetAnchoredPosition({std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y)});
}

void HUDToy::HighlightToy(bool highlight) {
    ui::Image* image = toyRenderer.Get();
    render::Material* m = image ? image->Material().get() : nullptr;
    // The material is written only when the state changes, while the flag below follows the
    // request even without a material.
    if (m && highlight && !isHighlighted) {
        UIOutline::SetBorder(*m, true, borderThickness, highlighColor);
        m->SetFloat(UIOutline::kHighlight, highlightValue);
    } else if (m && !highlight && isHighlighted) {
        UIOutline::SetBorder(*m, false, 0, engine::Color::Black());
        m->SetFloat(UIOutline::kHighlight, 0);
    }
    isHighlighted = highlight;
}

void HUDToy::ResetToy() {
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(initialPosition);
    GetTransform().SetLocalScale(SCALE_NORMAL);
    canDrag = true;
    HighlightToy(true);
}

void HUDToy::OnBeginDrag(ui::PointerEventData&) {
    if (!canDrag) return;
    ScaleToy(SCALE_UP);
    HighlightToy(false);
    if (!toySFX.empty()) TaskSound::Play(std::string(kSoundFolder) + toySFX);
}

void HUDToy::OnDrag(ui::PointerEventData& e) {
    if (!canDrag) return;
    ui::RectTransform* rt = rectTransform.Get();
    ui::RectTransform* box = draggContainer.Get();
    engine::Vector2 local;
    // If the point can't be converted the toy keeps its place, yet the step is still clamped and
    // reported.
    if (rt && box && ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, e.position, nullptr, &local))
        rt->SetAnchoredPosition(local);
    ClampPosition();
    onDragingToy_.Raise(*this);
}

void HUDToy::OnEndDrag(ui::PointerEventData&) {
    if (!canDrag) return;
    ScaleToy(SCALE_NORMAL);
    HighlightToy(true);
}
