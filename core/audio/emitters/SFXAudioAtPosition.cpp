/*
 * Plays a zone's sounds at the zone's position with the entry's distances and no fade-in, and
 * ignores the fade-out time when stopping. The tracking in SFXAudio stays the same.
 */
#include "core/audio/emitters/SFXAudioAtPosition.h"

#include "core/audio/AudioManager.h"

audio::AudioSource* SFXAudioAtPosition::RequestPlaySFX(const SFXToPlayData& sfxToPlay) {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return nullptr;
    return manager->PlayAtPosition(sfxToPlay.sfxName, GetTransform(), sfxToPlay.sfxAudioType, sfxToPlay.sfxVolumeScale,
                                   sfxToPlay.sfxMaxDistance, sfxToPlay.sfxMinDistance, sfxToPlay.loopSfx, false);
}

void SFXAudioAtPosition::RequestStopSFX(audio::AudioSource* sfxToStop, float) {
    if (AudioManager* manager = AudioManager::Instance()) manager->Stop(sfxToStop);
}
