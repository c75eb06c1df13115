#include "world/CamerasRoomCameraDisplay.h"

#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void CamerasRoomCameraDisplay::SetCameraNameLabel(const std::string& cameraName) {
  cameraNameLabel = TranslateOrKey(cameraName);
}

void CamerasRoomCameraDisplay::PlayScreenStatic() {
  TryKillStaticTween();
  if (GetGameObject().ActiveSelf()) TweenScreenStatic(1, 0.2f);
}

void CamerasRoomCameraDisplay::TweenScreenStatic(float from, float duration) {
  if (!hasScreen) return;
  TryKillStaticSFX();
  if (Singleton<AudioManager>::HasInstance())
    if (auto* audio = AudioManager::Instance()) staticSFX = audio->Play(kStaticSound, AudioType::Effect, 0.5f, true, false);
  screenMaterial.SetFloat(kStaticIntensity, from);
  engine::Ref<CamerasRoomCameraDisplay> self(this);
  staticTween_ = tween::To<float>([self] { return self ? self->StaticIntensity() : 0.0f; },
                                  [self](float v) {
                                    if (self) self->screenMaterial.SetFloat(kStaticIntensity, v);
                                  },
                                  targetStaticValue, duration);
  staticTween_->OnComplete([self] {
    if (!self) return;
    self->screenMaterial.SetFloat(kStaticIntensity, self->targetStaticValue);
    self->TryKillStaticSFX();
  });
}

void CamerasRoomCameraDisplay::TryKillStaticSFX() {
  if (auto* source = staticSFX.Get())
    if (Singleton<AudioManager>::HasInstance())
      if (auto* audio = AudioManager::Instance()) audio->Stop(source);
  staticSFX.Reset();
}

void CamerasRoomCameraDisplay::TryKillStaticTween() {
  // The running tween is completed, then dropped.
  if (auto running = std::move(staticTween_)) running->Kill(true);
}

void CamerasRoomCameraDisplay::CleanUp() {
  TryKillStaticTween();
  TryKillStaticSFX();
}
