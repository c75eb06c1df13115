#pragma once
// A sound zone whose sounds are placed at the zone and stop at once.
#include "core/audio/emitters/SFXAudio.h"

class SFXAudioAtPosition : public SFXAudio {
protected:
    audio::AudioSource* RequestPlaySFX(const SFXToPlayData& sfxToPlay) override;
    void RequestStopSFX(audio::AudioSource* sfxToStop, float fadeOutTime) override;
};
