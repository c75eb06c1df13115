#pragma once
// Plays sources through SDL_mixer, one mixer channel per running source.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

namespace engine {
class Resources;
}

namespace audio {

class SdlMixerAudioDevice : public AudioDevice {
public:
    // The opened device, or nullptr (with the reason in the log) when no audio output opens.
    static std::unique_ptr<SdlMixerAudioDevice> Open(const engine::Resources& resources);
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    void Start(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Resume(AudioSource& source) override;
    void Apply(AudioSource& source) override;
    void Sweep() override;

private:
    SdlMixerAudioDevice(const engine::Resources& resources, int frequency, int bytesPerFrame);
    int ChannelOf(const AudioSource& source) const;

    const engine::Resources& resources_;
    int frequency_;
    int bytesPerFrame_;
    struct Voice {
        engine::Ref<AudioSource> source;
        int channel = -1;
    };
    std::map<const AudioSource*, Voice> channels_;
};

}  // namespace audio
