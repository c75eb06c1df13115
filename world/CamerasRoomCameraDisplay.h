#pragma once
// One screen of the cameras-room viewer: a camera's picture with its translated name and a
// static burst, or full static while the network is sabotaged.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/PropertyBag.h"

namespace audio {
class AudioSource;
}
namespace tween {
class Tween;
}

class CamerasRoomCameraDisplay : public engine::Component {
 public:
  static constexpr const char* kStaticSound = "Sounds/SFX/SFX_NoiseCameraLoop";
  static constexpr const char* kStaticIntensity = "_StaticIntensity";

  bool hasScreen = true;
  // The screen's rendering material values ("_StaticIntensity").
  render::PropertyBag screenMaterial;
  std::string cameraNameLabel;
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
  void CleanUp();
  float StaticIntensity() const { return screenMaterial.GetFloat(kStaticIntensity); }

 protected:
  void OnDisable() override { CleanUp(); }
  void OnDestroy() override { CleanUp(); }

 private:
  std::shared_ptr<tween::Tween> staticTween_;
};
