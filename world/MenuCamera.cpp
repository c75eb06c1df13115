/*
 * Fits an orthographic camera to the screen and supplies the per-frame steps that derived
 * controllers combine. OnEnable records the starting position and size; a later refit replaces the
 * base size, and EaseZoom moves the camera towards that base times the zoom factor. Shake and
 * damping return positions and leave the transform to the caller.
 */
#include "world/MenuCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace {
engine::Vector2 ScreenSize() {
    const input::Input& in = input::Input::Current();
    return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}
}  // namespace

void MenuCamera::OnEnable() {
    // Later enables return here, so the starting position isn't replaced by one the camera has
    // since moved to.
    if (activated_) return;
    activated_ = true;
    mainCamera = GetGameObject().GetComponent<render::Camera>();
    initialPosition = GetTransform().Position();
    if (render::Camera* camera = mainCamera.Get()) initialOrthoSize = camera->orthographicSize;
    UpdateCameraSize();
}

void MenuCamera::UpdateCameraSize() {
    const engine::Vector2 screen = ScreenSize();
    render::Camera* camera = mainCamera.Get();
    // A zero screen dimension would divide by zero, so the size is then kept. With FixedWidth, a
    // target of 20 on a 1920x1080 screen gives 20 / 1920 * 1080 = 11.25.
    if (camera && screen.x > 0 && screen.y > 0) {
        if (scalingType == CameraScalingType::FixedWidth)
            camera->orthographicSize = fixedScalingTarget / screen.x * screen.y;
        else if (scalingType == CameraScalingType::FixedHeight)
            camera->orthographicSize = fixedScalingTarget / screen.y * screen.x;
    }
    screenResolution = screen;
    if (camera) initialOrthoSize = camera->orthographicSize;
}

void MenuCamera::RefitIfScreenChanged() {
    const engine::Vector2 screen = ScreenSize();
    if (screen.x != screenResolution.x || screen.y != screenResolution.y) UpdateCameraSize();
}

void MenuCamera::EaseZoom() {
    render::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const float target = initialOrthoSize * zoomFactor;
    if (camera->orthographicSize == target) return;
    // A 0.02 s frame closes a tenth of the gap; from 0.2 s on, the cap lands exactly on the target
    // instead of passing it.
    const float t = std::min(1.0f, GetEngine().GetTime().DeltaTime() * 5.0f);
    camera->orthographicSize += (target - camera->orthographicSize) * t;
}

engine::Vector3 MenuCamera::ShakeOffset() {
    engine::Random& random = GetEngine().GetRandom();
    // The cube root spreads points evenly through the ball's volume; a plain random radius would
    // crowd them at the centre.
    const engine::Vector3 point = random.OnUnitSphere() * std::cbrt(random.Value());
    const engine::Vector3 offset = point * (shakeIntensity * shakeDuration);
    shakeDuration -= GetEngine().GetTime().DeltaTime();
    return offset;
}

engine::Vector3 MenuCamera::SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                       float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vector3 change = current - target;
    const engine::Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    engine::Vector3 output = target + (change + temp) * exp;
    // No overshoot past the target.
    const engine::Vector3 toTarget = target - current;
    const engine::Vector3 toOutput = output - target;
    // A positive dot product means the step went beyond the target, so the output snaps to it and
    // the velocity becomes zero.
    if (toTarget.x * toOutput.x + toTarget.y * toOutput.y + toTarget.z * toOutput.z > 0) {
        output = target;
        velocity = (output - target) / std::max(deltaTime, 1e-6f);
    }
    return output;
}
