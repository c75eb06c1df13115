/*
 * Lets an item be picked up, dragged and dropped, leaving the decision about where it belongs to
 * the OnItemRelease listeners. Init must run first to find the image and give it its outline
 * material. canDrag gates every pointer handler and also drives the outline through SetCanDrag. A
 * press enlarges the item, dragging moves it to the pointer, and a release shrinks it again before
 * the listeners are called.
 */
#include "minigames/pieces/HUDLibrarySortableItem.h"

#include "platform/tween/TransformTweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr float kScaleTime = 0.15f;
constexpr float kReturnTime = 0.15f;
constexpr float kThickness = 2.25f;
}  // namespace

void HUDLibrarySortableItem::Init() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    // A copy per item keeps one item's outline from showing on others that share the reference
    // material.
    auto copy = highlightReference ? std::make_shared<render::Material>(*highlightReference)
                                   : std::make_shared<render::Material>();
    if (!highlightReference) copy->SetName(UIOutline::kMaterial);
    if (auto* img = image.Get()) img->SetMaterial(copy);
    engine::Transform& t = GetTransform();
    // The effect is taken by position, so it has to stay the first child; without children,
    // ShowVFX does nothing.
    placeVFX = engine::Ref<engine::GameObject>(t.ChildCount() > 0 ? &t.GetChild(0)->GetGameObject() : nullptr);
}

void HUDLibrarySortableItem::SetCanDrag(bool value) {
    canDrag = value;
    SetHighlight(value);
}

void HUDLibrarySortableItem::SetHighlight(bool value) {
    ui::Image* img = image.Get();
    if (img && img->Material()) UIOutline::SetBorder(*img->Material(), value, kThickness, highlightColor);
}

void HUDLibrarySortableItem::ReturnToInitialPosition() {
    if (auto* rt = rectTransform.Get()) ui::AnchorPosTo(rt, {initialPosition.x, initialPosition.y}, kReturnTime);
}

void HUDLibrarySortableItem::ShowVFX(bool show) {
    engine::GameObject* vfx = placeVFX.Get();
    if (!vfx) return;
    // Switching off first makes a repeated show a fresh activation, even when the effect object is
    // already active.
    vfx->SetActive(false);
    if (show) vfx->SetActive(true);
}

void HUDLibrarySortableItem::ScaleTo(float scale) {
    // A quick press and release would otherwise leave two tweens pulling the scale towards 1.1 and
    // 1 at once.
    if (scale_ && scale_->IsActive()) scale_->Kill(false);
    scale_ = tween::LocalScale(&GetTransform(), scale, kScaleTime);
    scale_->SetEase(tween::Ease::OutBack);
}

void HUDLibrarySortableItem::OnPointerDown(ui::PointerEventData&) {
    if (canDrag) ScaleTo(1.1f);
}

void HUDLibrarySortableItem::OnDrag(ui::PointerEventData& e) {
    if (canDrag) GetTransform().SetPosition({e.position.x, e.position.y, 0});
}

void HUDLibrarySortableItem::OnPointerUp(ui::PointerEventData&) {
    if (!canDrag) return;
    ScaleTo(1);
    TaskSound::Play(DROP_SFX);
    // Calls a copy of the list, so a listener may change OnItemRelease while handling the drop.
    // canDrag is not touched here; a listener that wants the item locked has to do that itself.
    auto copy = OnItemRelease;
    for (auto& fn : copy)
        if (fn) fn(*this);
}

void HUDLibrarySortableItem::OnDisable() {
    if (scale_ && scale_->IsActive()) scale_->Kill(false);
    scale_.reset();
}
