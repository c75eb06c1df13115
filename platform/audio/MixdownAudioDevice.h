#pragma once
// Mixes what plays offline, as the mixer does: each running source's clip, decoded from its
// packaged file, at the source's volume and pan, summed into 16-bit stereo at 44.1 kHz and
// clamped there. Time moves only by Advance, so a test hears exactly the time it stepped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

namespace engine {
class Resources;
}

namespace audio {

class MixdownAudioDevice : public AudioDevice {
public:
    static constexpr int kRate = 44100;

    // The resources outlive the device.
    explicit MixdownAudioDevice(const engine::Resources& resources) : resources_(resources) {}

    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    void Start(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Resume(AudioSource& source) override;
    void Apply(AudioSource& source) override;
    void Sweep() override;

    // Mixes the next span of output.
    void Advance(double seconds);

    // The mix, interleaved left and right, as the output receives it.
    const std::vector<int16_t>& Output() const { return output_; }
    // Output samples whose sum lay beyond what 16 bits hold.
    size_t ClippedSamples() const { return clipped_; }
    // Each voice is also summed, unclamped and in full scale 1, into the stem its clip path names
    // (interleaved left and right, as long as the output); none when this is not set.
    std::function<std::string(const std::string& clipPath)> stemOf;
    const std::map<std::string, std::vector<float>>& Stems() const { return stems_; }
    // When each stem's voices started, in output frames.
    const std::map<std::string, std::vector<size_t>>& StemStarts() const { return starts_; }

private:
    struct Voice {
        engine::Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        std::string stem;
        double position = 0;  // in the clip's frames
        bool loop = false;
        bool paused = false;
        float left = 0;
        float right = 0;
    };
    void SetGains(Voice& voice, const AudioSource& source);

    const engine::Resources& resources_;
    std::map<const AudioSource*, Voice> voices_;
    std::vector<int16_t> output_;
    std::map<std::string, std::vector<float>> stems_;
    std::map<std::string, std::vector<size_t>> starts_;
    size_t clipped_ = 0;
    double time_ = 0;
};

}  // namespace audio
