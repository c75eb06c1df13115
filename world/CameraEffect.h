#pragma once
// One full-screen effect of the game camera (alarm, fade transition, blinded, vision): a child
// object of the camera that lays a tinted pass over its picture while present. It fades in when
// begun and, once told to fade out, removes its own object when the fade ends.
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace render {
class Camera;
class Material;
}  // namespace render

class CameraEffect : public engine::Component {
 public:
  static constexpr const char* kMaterialFolder = "CameraEffects/";
  static constexpr float kEndless = -1;
  // A timed effect shows whole, then lifts over its last quarter second.
  static constexpr float kLiftTime = 0.25f;

  // Starts the effect now: the material "CameraEffects/<name>" tinted with tint, a pass on
  // camera when given, and a lifetime in seconds of game time (kEndless: until faded out).
  void Begin(const std::string& name, engine::Color tint, float fadeDuration, float duration, render::Camera* camera);
  // Fades to nothing, then destroys the effect's object. A second call does nothing.
  void FadeOut();

  const std::string& EffectName() const { return name_; }
  float Alpha() const { return alpha_; }
  bool IsFadingOut() const { return fadingOut_; }
  // Present and not yet faded out.
  bool IsVisible() const { return IsAlive() && !(fadingOut_ && alpha_ <= 0); }
  // Its lifetime has run out (never for an endless effect).
  bool IsFinished() const;
  const std::shared_ptr<render::Material>& EffectMaterial() const { return material_; }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Apply();

  std::string name_;
  std::shared_ptr<render::Material> material_;
  engine::Ref<render::Camera> camera_;
  float fadeDuration_ = 0;
  float duration_ = kEndless;
  float startedAt_ = 0;
  float alpha_ = 0;
  bool fadingOut_ = false;
};
