#pragma once
// What makes sources heard: nothing without a sound card, a recording device in tests.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Resources;
}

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

// The packaged clip at a resource path, its length read from the file without decoding it into
// samples; nullptr when the file is missing or not a sound.
std::shared_ptr<AudioClip> ReadPackagedClip(const engine::Resources& resources, const std::string& path);

// Nothing is heard. Every clip exists; a packaged one lasts as long as its file, any other 0 s.
class SilentAudioDevice : public AudioDevice {
public:
    // Without resources every clip lasts 0 s. The resources outlive the device.
    explicit SilentAudioDevice(const engine::Resources* resources = nullptr) : resources_(resources) {}
    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    void Start(AudioSource&) override {}
    void Stop(AudioSource&) override {}

private:
    const engine::Resources* resources_;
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
    // When set, clips are the packaged files with their own lengths, and a missing file is a
    // missing clip. The resources outlive the device.
    const engine::Resources* resources = nullptr;

    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    void Start(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Resume(AudioSource& source) override;
};

}  // namespace audio
