#pragma once
// A placed sound zone that plays random entries back to back while the local player is inside.
#include <random>

#include "core/audio/emitters/SFXAudioAtPosition.h"
#include "platform/engine/Routine.h"

class SFXAudioAtPositionInSequence : public SFXAudioAtPosition {
public:
    engine::RoutineHandle audioSequence;
    std::mt19937 randomizer;

protected:
    void OnCreate() override;
    void PlaySFXOnTriggerEntered() override;
    void StopSFXOnTriggerExited() override;

private:
    void RestartSequence();
    engine::Routine PlaySequence();
};
