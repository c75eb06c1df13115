/*
 * Plays randomly picked sounds one after another: a routine starts a sound, waits out its duration
 * and starts a fresh routine. audioSequence holds the current one, so entering again replaces the
 * sequence.
 */
#include "core/audio/emitters/SFXAudioAtPositionInSequence.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

void SFXAudioAtPositionInSequence::OnCreate() {
    randomizer.seed(static_cast<std::mt19937::result_type>(GetEngine().GetRandom().Range(0, 0x7fffffff)));
}

void SFXAudioAtPositionInSequence::PlaySFXOnTriggerEntered() { RestartSequence(); }

void SFXAudioAtPositionInSequence::StopSFXOnTriggerExited() {
    // The routine ends before the sounds do, so it cannot start another one afterwards.
    StopRoutine(audioSequence);
    audioSequence = {};
    SFXAudioAtPosition::StopSFXOnTriggerExited();
}

void SFXAudioAtPositionInSequence::RestartSequence() {
    StopRoutine(audioSequence);
    audioSequence = StartRoutine(PlaySequence());
}

engine::Routine SFXAudioAtPositionInSequence::PlaySequence() {
    // An empty index list would give the distribution the range 0 to -1, which it does not allow.
    if (sfxIndexToPlayOnEntered.empty() || sfxDatas.empty()) co_return;
    std::uniform_int_distribution<int32_t> pick(0, static_cast<int32_t>(sfxIndexToPlayOnEntered.size()) - 1);
    const int32_t r = pick(randomizer);
    float wait = 0;
    if (static_cast<size_t>(r) < sfxDatas.size()) {
        const std::string name = sfxDatas[static_cast<size_t>(r)].sfxName;
        PlaySFXByIndex(r);
        wait = GetSFXDuration(name);
    }
    co_await engine::Seconds{wait};
    // This routine ends here; a fresh one carries on (stopping this one from inside is not safe).
    audioSequence = StartRoutine(PlaySequence());
}
