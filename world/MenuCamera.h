#pragma once
// What the two menu camera controllers share: the orthographic size fitted to the screen, an
// eased zoom factor and a shake that dies out with its remaining time.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Camera.h"
#include "world/CameraScalingType.h"

class MenuCamera : public engine::Component {
public:
    CameraScalingType scalingType = CameraScalingType::None;
    float fixedScalingTarget = 20;
    engine::Ref<render::Camera> mainCamera;
    engine::Vector2 screenResolution{0, 0};
    float zoomFactor = 1;
    engine::Vector3 initialPosition{};
    float initialOrthoSize = 1;
    float smoothTime = 0.3f;
    engine::Vector3 smoothVelocity{};
    float shakeIntensity = 1;
    float shakeDuration = 0;

    void StartScreenShake(float intensity, float duration) {
        shakeIntensity = intensity;
        shakeDuration = duration;
    }
    void SetZoomFactor(float value) { zoomFactor = value; }
    void UpdateCameraSize();

    // The engine's damped approach of `target` (critically damped spring), per frame.
    static engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                      float smoothTime, float deltaTime);

protected:
    void OnEnable() override;
    // The screen-size refit, then the zoom easing of the frame.
    void RefitIfScreenChanged();
    void EaseZoom();
    // A random point in the unit ball scaled by the shake's strength; the remaining time runs down.
    engine::Vector3 ShakeOffset();

private:
    bool activated_ = false;
};
