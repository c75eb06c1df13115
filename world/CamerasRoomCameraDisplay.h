#pragma once
// One screen of the cameras-room viewer: a camera's picture with its translated name and a
// static burst, or full static while the network is sabotaged.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/PropertyBag.h"

namespace audio {
class AudioSource;
}
namespace tween {
class Tween;
}
namespace ui {
class RawImage;
class RectTransform;
class Text;
}  // namespace ui

class CamerasRoomCameraDisplay : public engine::Component {
public:
    static constexpr const char* kStaticSound = "Sounds/SFX/SFX_NoiseCameraLoop";
    static constexpr const char* kStaticIntensity = "_StaticIntensity";

    bool hasScreen = true;
    // Shows the camera's picture; its material carries "_StaticIntensity".
    engine::Ref<ui::RawImage> screen;
    // The screen's rendering material values ("_StaticIntensity"), also written to the screen.
    render::PropertyBag screenMaterial;
    // The translated name and the label it is shown in.
    std::string cameraNameLabel;
    engine::Ref<ui::Text> cameraNameText;
    // Placed just after the end of the name.
    engine::Ref<ui::RectTransform> recordDot;
    engine::RoutineHandle updateCameraLabel;
    engine::Ref<audio::AudioSource> staticSFX;
    bool isInitialized = false;
    float targetStaticValue = 0;

    void SetCameraNameLabel(const std::string& cameraName);
    void SetStaticValue(float value) { targetStaticValue = value; }
    void InitCameraDisplay() { isInitialized = true; }
    void PlayScreenStatic();
    void TweenScreenStatic(float from, float duration);
    void TryKillStaticSFX();
    void TryKillStaticTween();
    void TryKillUpdateCameraLabel();
    void CleanUp();
    float StaticIntensity() const { return screenMaterial.GetFloat(kStaticIntensity); }

protected:
    void OnDisable() override { CleanUp(); }
    void OnDestroy() override { CleanUp(); }

private:
    void WriteStatic(float value);
    engine::Routine UpdateCameraLabel(std::string text);
    std::shared_ptr<tween::Tween> staticTween_;
};
