#pragma once
// One volume fade of a source, advanced by the fade controller.
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

class AudioVolumeFader {
public:
    // Sets the source's volume to startingVolume at once.
    AudioVolumeFader(audio::AudioSource* sourceToFade, float duration, float startingVolume, float endVolume,
                     std::function<void()> onCompleted = {});

    void UpdateFade(float deltaTime);
    bool GetIsDone() const { return isDone; }
    // Once only: drops the callback and the source.
    void Dispose();

    engine::Ref<audio::AudioSource> sourceToFade;
    float fadeDuration = 0;
    float startingVolume = 0;
    float endVolume = 0;
    float internalCounter = 0;
    bool isDone = false;
    std::function<void()> onCompleted;
    bool disposedValue = false;
};
