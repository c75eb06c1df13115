#pragma once
// The match camera on the scene's main camera object: looks straight down on its target from a
// fixed height and owns the full-screen effects (alarm, fade transition, blinded, vision), each
// a component on its own object, present at most once.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Engine;
}
class AlarmCameraEffect;
class BlindedCameraEffect;
class FadeTransitionCameraEffect;
class VisionCameraEffect;

class GameCamera : public engine::Component {
public:
    // Where the camera stands relative to its target: straight above, looking down.
    static constexpr engine::Vector3 kTargetOffset{0, 20, 0};
    static constexpr float kPitch = 90;
    static constexpr float kEffectFadeDuration = 0.2f;
    static constexpr float kFadeTransitionDuration = 0.25f;
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr const char* kMainCameraName = "Main Camera";

    // What the camera follows; empties itself when the target is destroyed.
    engine::Ref<engine::Transform> targetTransform;
    float cameraOffset = 20;     // distance from the followed point
    float cameraAngle = kPitch;  // degrees about world x; 90 looks straight down
    float zoomLevel = 1;
    float baseOrthoSize = 10;  // orthographic size at zoom 1
    // The eased values in use; taken from the targets on the first activation.
    float lastCameraOffset = 20;
    float lastZoomLevel = 1;

    // The GameCamera of the scene's main camera; a SmoothGameCamera is added when it has none, and
    // without a main camera an object "Main Camera" with a camera is made first.
    static GameCamera* FromMainCamera(engine::Engine& engine);

    // Each Enable adds its effect only when it is not present; Disable removes or fades it.
    void EnableBlindedEffect(float duration);
    void DisableBlindedEffect();
    void EnableVisionEffect(const std::string& name);
    void DisableVisionEffect();
    void EnableFadeTransitionEffect();
    // Fades back in; the effect stays present until it has faded.
    void DisableFadeTransitionEffect();
    void EnableAlarmEffect();
    // Fades the alarm out; it counts as off at once.
    void DisableAlarmEffect();

    bool HasBlindedEffect() const;
    bool IsFadeTransitionOn() const;
    bool IsAlarmOn() const;
    // The name of the vision effect that is on, or nullptr.
    const std::string* VisionEffect() const;

    BlindedCameraEffect* BlindedEffect() const { return blinded_.Get(); }
    FadeTransitionCameraEffect* FadeTransitionEffect() const { return fadeTransition_.Get(); }
    AlarmCameraEffect* AlarmEffect() const { return alarm_.Get(); }
    VisionCameraEffect* VisionEffectComponent() const { return vision_.Get(); }

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    // Eases offset and zoom, then places the camera over its target.
    virtual void UpdatePositionAndRotation();
    // The shared steps: pitch, eased offset and zoom; returns the zoom in use (0.01 at least).
    float EaseOffsetAndZoom();
    // Eases an orthographic camera's size toward zoom x baseOrthoSize.
    void EaseOrthoSize(float zoom);
    // Where the camera stands over a point at distance d along its pitch.
    engine::Vector3 Above(engine::Vector3 target, float height, float d) const;

private:
    void UpdateEffects();

    engine::Ref<BlindedCameraEffect> blinded_;
    engine::Ref<FadeTransitionCameraEffect> fadeTransition_;
    engine::Ref<AlarmCameraEffect> alarm_;
    engine::Ref<VisionCameraEffect> vision_;
    std::string visionName_;
};
