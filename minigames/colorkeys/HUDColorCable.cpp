/*
 * Lets a cable be dragged back to the place it had at initialisation. OnInit records that place in
 * slotPos, ResetCable moves the cable off it, and SetIsInteractuable(true) opens it for dragging.
 * OnDrag keeps isInsideSlot up to date, and OnEndDrag relies on that flag to plug the cable in and
 * call onCompleted. OnInit must precede ResetCable, or there is no socket position to offset from.
 */
#include "minigames/colorkeys/HUDColorCable.h"

#include "platform/tween/TransformTweens.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

void HUDColorCable::OnInit() {
    UIComponent::OnInit();
    if (auto* img = cableImage.Get()) {
        // The cable gets its own copy of the image's material as the highlight, and the image goes
        // without one until the cable becomes interactable.
        highLightMaterial = img->Material() ? std::make_shared<render::Material>(*img->Material())
                                            : std::make_shared<render::Material>();
        img->SetMaterial(nullptr);
    }
    if (!cablesContiner.Get())
        if (auto* parent = GetTransform().Parent())
            cablesContiner = engine::Ref<ui::RectTransform>(parent->GetGameObject().GetComponent<ui::RectTransform>());
    if (auto* rt = Rect()) slotPos = rt->AnchoredPosition();
}

void HUDColorCable::ResetCable() {
    KillTweens();
    isCompleted = false;
    isInsideSlot = false;
    if (auto* rt = Rect()) {
        // Mirrors the sideways offset by the side the cable is on: with offset (30, 40), a cable
        // right of centre lands 30 further right of its socket, one on the left 30 further left.
        // That is 50 units from the socket, outside the default snap radius of 30.
        const float side = rt->AnchoredPosition().x >= 0 ? 1.0f : -1.0f;
        rt->SetAnchoredPosition(slotPos + engine::Vector2{initialPosition.x * side, initialPosition.y});
    }
    GetTransform().SetLocalScale({1, 1, 1});
    // A reset cable stays locked until it is made interactable again.
    SetIsInteractuable(false);
}

void HUDColorCable::SetIsInteractuable(bool value) {
    isInteractuable = value;
    if (auto* img = cableImage.Get()) {
        img->SetMaterial(value ? highLightMaterial : nullptr);
        // A locked cable also lets the pointer through to whatever lies behind it.
        img->raycastTarget = value;
    }
    if (auto* vfx = isInteractuableVFX.Get()) vfx->SetActive(value);
}

void HUDColorCable::KillTweens() {
    if (scaleTween_ && scaleTween_->IsActive()) scaleTween_->Kill(false);
    scaleTween_.reset();
}

void HUDColorCable::ScaleTo(float scale, float delay) {
    KillTweens();
    scaleTween_ = tween::LocalScale(&GetTransform(), scale, 0.15f);
    if (delay > 0) scaleTween_->SetDelay(delay);
}

void HUDColorCable::OnBeginDrag(ui::PointerEventData& e) {
    if (isCompleted || !isInteractuable) return;
    ScaleTo(1.2f);
    const engine::Vector3 at = GetTransform().Position();
    // Remembers where the cable was held, so it does not jump to the pointer: at (500, 300) and
    // grabbed at (510, 295), the offset is (10, -5).
    grabOffset = {e.position.x - at.x, e.position.y - at.y};
}

void HUDColorCable::OnDrag(ui::PointerEventData& e) {
    if (isCompleted || !isInteractuable) return;
    ui::RectTransform* container = cablesContiner.Get();
    ui::RectTransform* rt = Rect();
    if (!container || !rt) return;
    const engine::Vector2 q = e.position - grabOffset;
    engine::Vector2 local;
    if (!ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, q, nullptr, &local)) return;
    // Beyond the container the move is dropped: the cable waits at its last position and
    // isInsideSlot keeps its last value.
    if (!container->GetRect().Contains(local)) return;
    GetTransform().SetPosition(container->GetTransform().TransformPoint({local.x, local.y, 0}));
    // Taken after the move, because slotPos is an anchored position and the cable's own anchored
    // position is now current.
    const engine::Vector2 d = slotPos - rt->AnchoredPosition();
    // Each event places the cable from the pointer again, so pulling far enough away releases the
    // snap.
    if (d.x * d.x + d.y * d.y <= minSnapDistance) {
        rt->SetAnchoredPosition(slotPos);
        isInsideSlot = true;
    } else {
        isInsideSlot = false;
    }
}

void HUDColorCable::OnEndDrag(ui::PointerEventData&) {
    if (isCompleted) return;
    KillTweens();
    if (!isInsideSlot) {
        ScaleTo(1);
        return;
    }
    if (auto* rt = Rect()) rt->SetAnchoredPosition(slotPos);
    // Delayed by the length of one scale tween; the cable stays slightly enlarged as plugged in.
    ScaleTo(1.1f, 0.15f);
    SetIsInteractuable(false);
    isCompleted = true;
    if (onCompleted) onCompleted();
}

void HUDColorCable::OnDisable() { KillTweens(); }
