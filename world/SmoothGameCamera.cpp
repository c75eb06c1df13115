#include "world/SmoothGameCamera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

engine::Vector3 SmoothGameCamera::SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                             float time, float dt) {
  time = std::max(0.0001f, time);
  if (!(dt > 0)) return current;
  const float omega = 2 / time;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vector3 change = current - target;
  const engine::Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  engine::Vector3 out = target + (change + temp) * decay;
  // No overshoot past the target.
  const engine::Vector3 toTarget = target - current, past = out - target;
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    out = target;
    velocity = (out - target) * (1 / dt);
  }
  return out;
}

void SmoothGameCamera::UpdatePositionAndRotation() {
  const float zoom = EaseOffsetAndZoom();
  const bool ortho = GetGameObject().GetComponent<render::Camera>()->orthographic;
  const float d = ortho ? lastCameraOffset : lastCameraOffset / zoom;
  if (auto* target = targetTransform.Get()) {
    const engine::Vector3 desired = Above(target->Position(), d, d);
    const engine::Vector3 at = GetTransform().Position();
    if (engine::Vector3::Distance(at, desired) > kJumpDistance) {
      GetTransform().SetPosition(desired);
    } else {
      GetTransform().SetPosition(SmoothDamp(at, desired, smoothVelocity, smoothTime, GetEngine().GetTime().DeltaTime()));
    }
  }
  EaseOrthoSize(zoom);
}
