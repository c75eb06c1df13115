#include "world/LocalPlayerFootsteps.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "world/LocalPlayerAnimationHook.h"

void LocalPlayerFootsteps::AddAnimationComponent(LocalPlayerAnimationHook* hook) {
  if (!hook || hook->onFootTouchesGround.IsSubscribed(this)) return;
  hook->onFootTouchesGround.Subscribe(this, [this] { OnFootTouchesGround(); });
  std::erase_if(hooks_, [](const auto& h) { return !h; });
  hooks_.emplace_back(hook);
}

void LocalPlayerFootsteps::ClearAnimationComponent(LocalPlayerAnimationHook* hook) {
  if (!hook) return;
  hook->onFootTouchesGround.Unsubscribe(static_cast<const void*>(this));
  std::erase_if(hooks_, [&](const auto& h) { return !h || h.Get() == hook; });
}

void LocalPlayerFootsteps::OnDestroy() {
  for (auto& h : hooks_)
    if (auto* hook = h.Get()) hook->onFootTouchesGround.Unsubscribe(static_cast<const void*>(this));
  hooks_.clear();
}

void LocalPlayerFootsteps::OnFootTouchesGround() {
  ++stepsHeard_;
  lastStepBodyType_ = currentBodyType;
  if (playerTransform != heardAtRaw_) {
    heardAtRaw_ = playerTransform;
    heardAt_ = playerTransform;
  }
  const engine::Transform& at = heardAt_ ? *heardAt_.Get() : GetTransform();
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  int clip = GetEngine().GetRandom().Range(1, kStepClipCount + 1);
  audio->PlayAtPosition(StringFormat(kDefaultStepClip, clip), at.Position(), AudioType::Effect);
}
