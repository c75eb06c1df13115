/*
 * Loads clips without decoding samples and, for the recording device, logs what sources do. Both
 * devices share ReadPackagedClip but differ when it fails: the silent one still hands out a clip
 * of length 0, while the recording one, when it has resources, returns nullptr.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/OggVorbis.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace audio {

std::shared_ptr<AudioClip> ReadPackagedClip(const engine::Resources& resources, const std::string& path) {
    if (path.empty()) return nullptr;
    auto bytes = resources.LoadBytes(path);
    if (!bytes.IsOk()) return nullptr;
    const std::optional<float> length = OggVorbisLength(bytes.Value());
    if (!length) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->length = *length;
    return clip;
}

std::shared_ptr<AudioClip> SilentAudioDevice::LoadClip(const std::string& path) {
    if (resources_)
        if (auto packaged = ReadPackagedClip(*resources_, path)) return packaged;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    return clip;
}

std::shared_ptr<AudioClip> RecordingAudioDevice::LoadClip(const std::string& path) {
    // Logged before the checks, so requests for missing clips are recorded too.
    loaded.push_back(path);
    if (missingClips.count(path)) return nullptr;
    if (resources) return ReadPackagedClip(*resources, path);
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->length = clipLength;
    return clip;
}

// Copies the values, so later changes to the source leave the record alone; any blend above 0
// counts as positional.
void RecordingAudioDevice::Start(AudioSource& source) {
    started.push_back(
        {source.clip, source.volume, source.loop, source.GetTransform().Position(), source.spatialBlend > 0});
}

void RecordingAudioDevice::Stop(AudioSource& source) { stopped.push_back(source.clip); }
void RecordingAudioDevice::Pause(AudioSource& source) { paused.push_back(source.clip); }
void RecordingAudioDevice::Resume(AudioSource& source) { resumed.push_back(source.clip); }

}  // namespace audio
