#pragma once
// The engine's audio source: one clip, named by resource path, on a scene object.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace audio {

class AudioSource : public engine::Component {
public:
    std::string clip;
    std::shared_ptr<const AudioClip> clipData;
    float volume = 1;
    float pitch = 1;
    // -1 = left, 0 = centred, 1 = right.
    float panStereo = 0;
    bool loop = false;
    // 0 = flat, 1 = placed in the world.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    bool IsPlaying() const { return playing_; }
    void MarkPlaying(bool playing) { playing_ = playing; }

private:
    bool playing_ = false;
};

}  // namespace audio
