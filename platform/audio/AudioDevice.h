#pragma once
// What makes sources heard: nothing without a sound card, a recording device in tests.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Vector3.h"

namespace audio {

class AudioSource;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // The clip at a resource path, or nullptr when there is none.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;
  virtual void Start(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  // Holds a started source where it is; Resume goes on from there.
  virtual void Pause(AudioSource&) {}
  virtual void Resume(AudioSource&) {}
  // Called after a running source's volume or pan changed.
  virtual void Apply(AudioSource&) {}
  // Once a frame: silences what plays for sources destroyed since.
  virtual void Sweep() {}
};

// Every clip exists and lasts 0 s; nothing is heard.
class SilentAudioDevice : public AudioDevice {
 public:
  std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
  void Start(AudioSource&) override {}
  void Stop(AudioSource&) override {}
};

// Keeps what started and stopped, where and how loud.
class RecordingAudioDevice : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    float volume = 0;
    bool loop = false;
    engine::Vector3 position;
    bool positional = false;
  };
  std::vector<Played> started;
  std::vector<std::string> stopped;
  std::vector<std::string> paused;
  std::vector<std::string> resumed;
  std::vector<std::string> loaded;
  // Every clip lasts this long, except the missing ones, which do not exist.
  float clipLength = 1;
  std::set<std::string> missingClips;

  std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
  void Start(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Pause(AudioSource& source) override;
  void Resume(AudioSource& source) override;
};

}  // namespace audio
