#pragma once
// What makes sources heard: nothing without a sound card, a recording device in tests.
#include <string>
#include <vector>

#include "platform/engine/Vector3.h"

namespace audio {

class AudioSource;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Start(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  // Seconds; 0 when the clip is unknown.
  virtual float ClipLength(const std::string& clip) const = 0;
};

class SilentAudioDevice : public AudioDevice {
 public:
  void Start(AudioSource&) override {}
  void Stop(AudioSource&) override {}
  float ClipLength(const std::string&) const override { return 0; }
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
  float clipLength = 1;

  void Start(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  float ClipLength(const std::string&) const override { return clipLength; }
};

}  // namespace audio
