#pragma once
// Plays sounds by clip path, each on its own scene object, and keeps the list of what runs.
// Only the operations the match uses so far; the device decides what is heard.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/audio/AudioType.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

struct AudioManagerSource {
  std::string name;
  engine::Ref<audio::AudioSource> audioSource;
  AudioType audioType = AudioType::Effect;
  float startedAt = 0;
  float duration = 0;
  float maxDistance = 0;
  float minDistance = 0;
  float volumeScale = 1;
  bool isLooping = false;
  bool isPositional = false;
};

class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr const char* KEY_EFFECTS_VOLUME = "Settings-EffectVolume";
  static constexpr const char* KEY_MUSIC_VOLUME = "Settings-MusicVolume";
  float globalMaxDistance = 25;
  float globalMinDistance = 12;
  std::vector<AudioManagerSource> runningSources;

  // Without a device nothing is heard, but sources are still kept.
  void SetDevice(std::shared_ptr<audio::AudioDevice> device);

  audio::AudioSource* Play(const std::string& name, AudioType audioType, float volumeScale = 1, bool isLooping = false);
  audio::AudioSource* PlayAtPosition(const std::string& name, engine::Vector3 position, AudioType audioType,
                                     float volumeScale = 1, std::optional<float> maxDistance = std::nullopt,
                                     std::optional<float> minDistance = std::nullopt, bool isLooping = false);
  audio::AudioSource* PlayAtPosition(const std::string& name, const engine::Transform& transform, AudioType audioType,
                                     float volumeScale = 1, std::optional<float> maxDistance = std::nullopt,
                                     std::optional<float> minDistance = std::nullopt, bool isLooping = false);
  // The sound's object is a child of transform and moves with it.
  audio::AudioSource* PlayAndParentTo(const std::string& name, engine::Transform* transform, AudioType audioType,
                                      float volumeScale = 1, std::optional<float> maxDistance = std::nullopt,
                                      std::optional<float> minDistance = std::nullopt, bool isLooping = false);
  // Removes the running entry and destroys the sound's object; nothing for an unknown source.
  void Stop(audio::AudioSource* audioSource);
  audio::AudioSource* GetSourceByName(const std::string& name) const;
  // The stored volume of the type, 1 when none is stored, clamped to 0..1.
  float GetVolumeForAudioType(AudioType audioType);

 protected:
  void OnUpdate() override;

 private:
  audio::AudioSource* Start(const std::string& name, engine::Transform* parent, std::optional<engine::Vector3> position,
                            AudioType audioType, float volumeScale, std::optional<float> maxDistance,
                            std::optional<float> minDistance, bool isLooping);
  audio::AudioDevice& Device();
  std::shared_ptr<audio::AudioDevice> device_;
};
