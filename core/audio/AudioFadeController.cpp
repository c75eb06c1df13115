/*
 * Owns the faders and steps them newest first, so erasing one does not shift those still to be
 * visited. Fades added during a pass land beyond the index and first move on the next pass.
 */
#include "core/audio/AudioFadeController.h"

void AudioFadeController::FadeAudioSource(audio::AudioSource* source, float endVolume, float startVolume,
                                          float duration, std::function<void()> onComplete) {
    if (!source) return;
    fadesInProcess.push_back(std::make_unique<AudioVolumeFader>(source, duration, startVolume, endVolume,
                                                                [onComplete = std::move(onComplete)] {
                                                                    if (onComplete) onComplete();
                                                                }));
}

void AudioFadeController::UpdateAudioFades(float deltaTime) {
    // Completions may add fades: walk by index from the newest entry present now.
    for (size_t i = fadesInProcess.size(); i-- > 0;) {
        // Guards against a list that shrank during the previous step.
        if (i >= fadesInProcess.size()) continue;
        if (!fadesInProcess[i]) {
            fadesInProcess.erase(fadesInProcess.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (fadesInProcess[i]->GetIsDone()) {
            fadesInProcess[i]->Dispose();
            fadesInProcess.erase(fadesInProcess.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The fader lives on the heap, so this pointer stays good even if a completion adds a fade
        // and the vector reallocates.
        AudioVolumeFader* fader = fadesInProcess[i].get();
        fader->UpdateFade(deltaTime);
    }
}
