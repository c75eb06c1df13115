/*
 * Moves a source's volume linearly from start to end over repeated UpdateFade calls, then runs the
 * completion callback once.
 */
#include "core/audio/AudioVolumeFader.h"

#include <cmath>

AudioVolumeFader::AudioVolumeFader(audio::AudioSource* source, float duration, float startingVolume, float endVolume,
                                   std::function<void()> onCompleted)
    : sourceToFade(source),
      fadeDuration(std::isfinite(duration) ? duration : 0.0f),
      startingVolume(startingVolume),
      endVolume(endVolume),
      onCompleted(std::move(onCompleted)) {
    if (auto* s = sourceToFade.Get()) s->volume = startingVolume;
}

void AudioVolumeFader::UpdateFade(float deltaTime) {
    if (isDone) return;
    if (auto* s = sourceToFade.Get()) {
        // The volume is written before the time is added, so a 0 to 1 fade over 1 second in 0.5
        // steps writes 0, 0.5, then 1. A zero duration goes straight to endVolume.
        if (internalCounter < fadeDuration) {
            s->volume = startingVolume + (internalCounter / fadeDuration) * (endVolume - startingVolume);
            internalCounter += deltaTime;
            return;
        }
        s->volume = endVolume;
    }
    // A source that is gone ends the fade too, and the callback still runs.
    isDone = true;
    // The callback may start or stop other fades; take it out first.
    auto done = std::move(onCompleted);
    onCompleted = nullptr;
    if (done) done();
}

void AudioVolumeFader::Dispose() {
    if (disposedValue) return;
    disposedValue = true;
    onCompleted = nullptr;
    sourceToFade.Reset();
}
