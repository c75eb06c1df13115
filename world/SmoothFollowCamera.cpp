/*
 * Springs toward the target's position plus initialPosition, adding any shake after the damped
 * step. Without a target, the screen refit is the one step that still runs.
 */
#include "world/SmoothFollowCamera.h"

#include "platform/engine/Engine.h"

void SmoothFollowCamera::OnLateUpdate() {
    RefitIfScreenChanged();
    engine::GameObject* target = cameraTarget.Get();
    if (!target) return;
    const engine::Vector3 desired = target->GetTransform().Position() + initialPosition;
    const engine::Vector3 position = GetTransform().Position();
    // A camera already in place is moved only for a shake.
    if ((position - desired).Magnitude() >= 0.00001f || shakeDuration > 0) {
        engine::Vector3 next =
            SmoothDamp(position, desired, smoothVelocity, smoothTime, GetEngine().GetTime().DeltaTime());
        if (shakeDuration > 0) next = next + ShakeOffset();
        GetTransform().SetPosition(next);
    }
    EaseZoom();
}
