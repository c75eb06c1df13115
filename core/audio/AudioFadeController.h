#pragma once
// The volume fades in progress, advanced once a frame after the sounds.
#include <functional>
#include <memory>
#include <vector>

#include "core/audio/AudioVolumeFader.h"

class AudioFadeController {
public:
    // Nothing at all, not even onComplete, without a source.
    void FadeAudioSource(audio::AudioSource* source, float endVolume, float startVolume, float duration,
                         std::function<void()> onComplete);
    // A finished fade is removed on the update after the one that completed it.
    void UpdateAudioFades(float deltaTime);

    std::vector<std::unique_ptr<AudioVolumeFader>> fadesInProcess;
};
