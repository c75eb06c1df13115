/*
 * Turns pointer drags into a z rotation about the lever's pivot. canPull gates all three pointer
 * handlers: SetCanPull opens it, and reaching the end angle closes it, which is why the release
 * that follows does not spring the lever back. The return tween and the drag both write the
 * rotation, so the tween is killed before the angle is set directly.
 */
#include "minigames/pieces/HUDLever.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/tween/TransformTweens.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

void HUDLever::Init() {
    image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    // Each lever gets its own material, so switching its outline does not change others that use
    // the same reference.
    auto copy = highlightReference ? std::make_shared<render::Material>(*highlightReference)
                                   : std::make_shared<render::Material>();
    if (!highlightReference) copy->SetName(UIOutline::kMaterial);
    if (auto* img = image.Get()) img->SetMaterial(copy);
    canPull = false;
    SetHighlight(false);
}

void HUDLever::SetCanPull(bool value) {
    canPull = value;
    SetHighlight(value);
}

void HUDLever::SetHighlight(bool value) {
    ui::Image* img = image.Get();
    if (img && img->Material()) UIOutline::SetBorder(*img->Material(), value, 2.25f, highlightColor);
}

void HUDLever::KillReturn() {
    if (return_ && return_->IsActive()) return_->Kill(false);
    return_.reset();
}

void HUDLever::ReturnToInitialPosition() {
    const engine::Vector3 now = GetTransform().EulerAngles();
    targetRotation = {now.x, now.y, initialRotation};
    KillReturn();
    return_ = tween::Rotate(&GetTransform(), targetRotation, 0.15f, tween::RotateMode::Fast);
    return_->SetEase(tween::Ease::OutBack);
}

void HUDLever::ResetLever() {
    KillReturn();
    const engine::Vector3 now = GetTransform().EulerAngles();
    GetTransform().SetEulerAngles({now.x, now.y, initialRotation});
}

void HUDLever::OnPointerDown(ui::PointerEventData&) {
    if (canPull && !GRAB_SFX.empty()) TaskSound::Play(GRAB_SFX);
}

void HUDLever::OnDrag(ui::PointerEventData& e) {
    if (!canPull) return;
    const engine::Vector3 pivot = GetTransform().Position();
    const float dx = e.position.x - pivot.x, dy = e.position.y - pivot.y;
    // Converts to degrees and subtracts 90 so that straight above the pivot is 0. A pointer 10
    // left and 10 up gives 135 - 90 = 45.
    const float a = std::atan2(dy, dx) * 57.29578f - 90;
    const engine::Vector3 now = GetTransform().EulerAngles();
    targetRotation = {now.x, now.y, a};
    // Angles outside the range are ignored, not clamped, so the lever stays at its last valid
    // angle. initialRotation must be the smaller of the two.
    if (!(initialRotation < a && a < finalRotation)) return;
    KillReturn();
    GetTransform().SetEulerAngles(targetRotation);
    // DeltaAngle wraps the difference, so a z read back as 330 counts as -30. With an end of 80
    // and a threshold of 10, an angle of 75 is 5 away and counts as pulled.
    if (engine::Mathf::DeltaAngle(GetTransform().EulerAngles().z, finalRotation) < dragTreshhold) {
        // Listeners run before the lock, so a SetCanPull(true) made inside one is undone by the
        // next lines.
        onTresholdReached_.Raise();
        canPull = false;
        SetHighlight(false);
        if (!PULLED_SFX.empty()) TaskSound::Play(PULLED_SFX);
    }
}

void HUDLever::OnPointerUp(ui::PointerEventData&) {
    if (canPull) ReturnToInitialPosition();
}
