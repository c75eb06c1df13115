#include "core/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "core/StorageManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void AudioManager::SetDevice(std::shared_ptr<audio::AudioDevice> device) { device_ = std::move(device); }

audio::AudioDevice& AudioManager::Device() {
  if (!device_) device_ = std::make_shared<audio::SilentAudioDevice>();
  return *device_;
}

float AudioManager::GetVolumeForAudioType(AudioType audioType) {
  auto* storage = StorageManager::Instance();
  float v = storage ? storage->GetFloat(audioType == AudioType::Music ? KEY_MUSIC_VOLUME : KEY_EFFECTS_VOLUME, 1.0f) : 1.0f;
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

audio::AudioSource* AudioManager::Play(const std::string& name, AudioType audioType, float volumeScale, bool isLooping) {
  return Start(name, &GetTransform(), std::nullopt, audioType, volumeScale, std::nullopt, std::nullopt, isLooping);
}

audio::AudioSource* AudioManager::PlayAtPosition(const std::string& name, engine::Vector3 position, AudioType audioType,
                                                 float volumeScale, std::optional<float> maxDistance,
                                                 std::optional<float> minDistance, bool isLooping) {
  return Start(name, &GetTransform(), position, audioType, volumeScale, maxDistance, minDistance, isLooping);
}

audio::AudioSource* AudioManager::PlayAtPosition(const std::string& name, const engine::Transform& transform,
                                                 AudioType audioType, float volumeScale, std::optional<float> maxDistance,
                                                 std::optional<float> minDistance, bool isLooping) {
  return PlayAtPosition(name, transform.Position(), audioType, volumeScale, maxDistance, minDistance, isLooping);
}

audio::AudioSource* AudioManager::PlayAndParentTo(const std::string& name, engine::Transform* transform,
                                                  AudioType audioType, float volumeScale,
                                                  std::optional<float> maxDistance, std::optional<float> minDistance,
                                                  bool isLooping) {
  if (!transform) return nullptr;
  return Start(name, transform, transform->Position(), audioType, volumeScale, maxDistance, minDistance, isLooping);
}

audio::AudioSource* AudioManager::Start(const std::string& name, engine::Transform* parent,
                                        std::optional<engine::Vector3> position, AudioType audioType,
                                        float volumeScale, std::optional<float> maxDistance,
                                        std::optional<float> minDistance, bool isLooping) {
  if (name.empty()) return nullptr;
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  if (position) go->GetTransform().SetPosition(*position);
  auto* source = go->AddComponent<audio::AudioSource>();
  AudioManagerSource entry;
  entry.name = name;
  entry.audioSource = engine::Ref<audio::AudioSource>(source);
  entry.audioType = audioType;
  entry.startedAt = engine::Time::Current().GameTime();
  entry.duration = Device().ClipLength(name);
  entry.maxDistance = maxDistance.value_or(globalMaxDistance);
  entry.minDistance = minDistance.value_or(globalMinDistance);
  entry.volumeScale = volumeScale;
  entry.isLooping = isLooping;
  entry.isPositional = position.has_value();
  source->clip = name;
  source->loop = isLooping;
  source->volume = GetVolumeForAudioType(audioType) * volumeScale;
  source->spatialBlend = entry.isPositional ? 1.0f : 0.0f;
  source->minDistance = entry.minDistance;
  source->maxDistance = entry.maxDistance;
  source->MarkPlaying(true);
  Device().Start(*source);
  runningSources.push_back(std::move(entry));
  return source;
}

void AudioManager::Stop(audio::AudioSource* audioSource) {
  if (!audioSource) return;
  auto it = std::find_if(runningSources.begin(), runningSources.end(),
                         [&](const AudioManagerSource& s) { return s.audioSource.Get() == audioSource; });
  if (it == runningSources.end()) return;
  audioSource->MarkPlaying(false);
  Device().Stop(*audioSource);
  runningSources.erase(it);
  engine::Destroy(&audioSource->GetGameObject());
}

audio::AudioSource* AudioManager::GetSourceByName(const std::string& name) const {
  for (const auto& s : runningSources)
    if (s.name == name && s.audioSource) return s.audioSource.Get();
  return nullptr;
}

void AudioManager::OnUpdate() {
  const float now = engine::Time::Current().GameTime();
  std::vector<audio::AudioSource*> ended;
  for (auto it = runningSources.begin(); it != runningSources.end();) {
    if (!it->audioSource) {
      it = runningSources.erase(it);  // its object went with its parent
      continue;
    }
    if (!it->isLooping && now - it->startedAt >= it->duration) ended.push_back(it->audioSource.Get());
    ++it;
  }
  for (auto* s : ended) Stop(s);
}
