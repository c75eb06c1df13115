#include "world/CameraEffect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

void CameraEffect::Begin(const std::string& name, engine::Color tint, float fadeDuration, float duration,
                         render::Camera* camera) {
  if (auto* old = camera_.Get()) old->RemovePostPass(material_.get());
  name_ = name;
  fadeDuration_ = fadeDuration > 0 ? fadeDuration : 0;
  duration_ = duration < 0 ? kEndless : duration;
  startedAt_ = engine::Time::Current().GameTime();
  fadingOut_ = false;
  alpha_ = fadeDuration_ > 0 ? 0.0f : 1.0f;
  material_ = std::make_shared<render::Material>(kMaterialFolder + name, kMaterialFolder + name);
  material_->SetColor("_Color", tint);
  Apply();
  camera_ = camera;
  if (camera) camera->AddPostPass(material_);
}

void CameraEffect::FadeOut() {
  if (fadingOut_ || !IsAlive()) return;
  fadingOut_ = true;
  // The fade back of an endless cover runs from the moment it is told: whole at once, then less.
  if (duration_ < 0 && fadeDuration_ > 0 && name_ == "FadeTransition") alpha_ = 1;
  if (fadeDuration_ <= 0) {
    alpha_ = 0;
    Apply();
    engine::Destroy(&GetGameObject());
  }
}

bool CameraEffect::IsFinished() const {
  return duration_ >= 0 && engine::Time::Current().GameTime() - startedAt_ >= duration_;
}

void CameraEffect::OnUpdate() {
  if (duration_ > 0) {
    const float remaining = duration_ - (engine::Time::Current().GameTime() - startedAt_);
    alpha_ = remaining > kLiftTime ? 1.0f : std::clamp(remaining / kLiftTime, 0.0f, 1.0f);
    Apply();
    return;
  }
  const float step = fadeDuration_ > 0 ? engine::Time::Current().DeltaTime() / fadeDuration_ : 1.0f;
  if (fadingOut_) {
    alpha_ = alpha_ - step > 0 ? alpha_ - step : 0.0f;
    Apply();
    if (alpha_ <= 0) engine::Destroy(&GetGameObject());
  } else if (alpha_ < 1) {
    alpha_ = alpha_ + step < 1 ? alpha_ + step : 1.0f;
    Apply();
  }
}

void CameraEffect::OnDestroy() {
  if (auto* camera = camera_.Get()) camera->RemovePostPass(material_.get());
  camera_.Reset();
}

void CameraEffect::Apply() {
  if (material_) material_->SetFloat("_Alpha", alpha_);
}
