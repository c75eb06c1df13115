/*
 * Damps the match camera toward a point above its target, or jumps there when the distance is too
 * great. The zoom is eased first because the offset depends on it.
 */
#include "world/SmoothGameCamera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "world/MenuCamera.h"

void SmoothGameCamera::UpdatePositionAndRotation() {
    const float zoom = EaseOffsetAndZoom();
    const bool ortho = GetGameObject().GetComponent<render::Camera>()->orthographic;
    // In perspective, zooming brings the camera closer: an offset of 10 at zoom 2 becomes 5.
    const float d = ortho ? lastCameraOffset : lastCameraOffset / zoom;
    if (auto* target = targetTransform.Get()) {
        const engine::Vector3 desired = Above(target->Position(), d, d);
        const engine::Vector3 at = GetTransform().Position();
        if (engine::Vector3::Distance(at, desired) > kJumpDistance) {
            GetTransform().SetPosition(desired);
        } else {
            GetTransform().SetPosition(
                MenuCamera::SmoothDamp(at, desired, smoothVelocity, smoothTime, GetEngine().GetTime().DeltaTime()));
        }
    }
    EaseOrthoSize(zoom);
}
