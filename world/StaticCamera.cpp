/*
 * Leaves the camera where it is unless a shake runs, which pulls it, damped, toward
 * initialPosition plus an offset.
 */
#include "world/StaticCamera.h"

#include "platform/engine/Engine.h"

void StaticCamera::OnLateUpdate() {
    RefitIfScreenChanged();
    if (shakeDuration > 0) {
        const engine::Vector3 goal = initialPosition + ShakeOffset();
        GetTransform().SetPosition(
            SmoothDamp(GetTransform().Position(), goal, smoothVelocity, smoothTime, GetEngine().GetTime().DeltaTime()));
    }
    EaseZoom();
}
