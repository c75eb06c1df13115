/*
 * Maps the pointer's screen height to a z rotation for the lever and reports grabbing and letting
 * go to listeners as true and false. SetCanDrag sets the flag that gates all three pointer
 * handlers and swaps the outline material to match. ResetLever snaps back to rotationBounds, while
 * ReturnToInitPosition tweens there.
 */
#include "minigames/pieces/HUDElectricBoxLever.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/tween/TransformTweens.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr float kReturnTime = 0.15f;
}

void HUDElectricBoxLever::OnCreate() {
    leverImage = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    outlineMaterialClone = std::make_shared<render::Material>();
    outlineMaterialClone->SetName(UIOutline::kMaterial);
}

void HUDElectricBoxLever::OnDestroy() {
    if (returnTween_ && returnTween_->IsActive()) returnTween_->Kill(false);
    returnTween_.reset();
}

void HUDElectricBoxLever::SetCanDrag(bool value) {
    canDrag = value;
    if (auto* image = leverImage.Get()) image->SetMaterial(value ? outlineMaterialClone : nullptr);
}

void HUDElectricBoxLever::ResetLever() { GetTransform().SetEulerAngles({0, 0, rotationBounds}); }

void HUDElectricBoxLever::ReturnToInitPosition() {
    const engine::Vector3 now = GetTransform().EulerAngles();
    targetRotation = {now.x, now.y, rotationBounds};
    // Stops the earlier return where it stands, so two tweens don't turn the same transform.
    if (returnTween_ && returnTween_->IsActive()) returnTween_->Kill(false);
    returnTween_ = tween::Rotate(&GetTransform(), targetRotation, kReturnTime, tween::RotateMode::Fast);
}

void HUDElectricBoxLever::OnPointerDown(ui::PointerEventData&) {
    if (canDrag) onDragStatusChange_.Raise(true);
}

void HUDElectricBoxLever::OnPointerUp(ui::PointerEventData&) {
    if (canDrag) onDragStatusChange_.Raise(false);
}

void HUDElectricBoxLever::OnDrag(ui::PointerEventData& e) {
    if (!canDrag) return;
    const int height = GetEngine().Slot<render::RenderRegistry>().screenHeight;
    normalizedY = height > 0 ? e.position.y / static_cast<float>(height) : 0.0f;
    // Heights 0 to 1 become -66 to 54 degrees. With bounds of 30 the lever moves between 0.3 of
    // the screen (-30) and 0.8 (30).
    const float z = normalizedY * 120 - 66;
    targetRotation = {0, 0, z};
    // Outside the bounds the lever keeps its last angle instead of being clamped, though
    // targetRotation has already taken the new value.
    if (-rotationBounds < z && z < rotationBounds) GetTransform().SetEulerAngles(targetRotation);
}
