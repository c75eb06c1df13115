#pragma once
// The jack-in-the-box: the switch arms the crank, the tune plays only while the crank turns,
// turning it the wrong way shakes it, and the clown pops out when the dial matches.
#include "minigames/pieces/SpinToMatch.h"
#include "platform/engine/Routine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

class MusicBoxTaskWidget : public SpinToMatch {
public:
    static constexpr const char* kSwitchSound = "Sounds/SFX/Minigames/Mansion/SFX_ButtonHaunted";
    static constexpr const char* kLockedSound = "Sounds/SFX/Minigames/Mansion/SFX_JackInTheBoxLocked";

    engine::Ref<ui::Button> switchButton;
    engine::Ref<ui::Image> switchImage;
    engine::Ref<ui::Image> clownImage;
    bool switchValue = false;
    tween::TweenPtr wrongRotationTween;
    engine::Ref<audio::AudioSource> musicAudioSource;  // the widget's own; its clip named by the template
    engine::Ref<audio::AudioSource> wrongRotationAudioSource;
    engine::Ref<render::ParticleSystem> musicalNotesVFX;

    void CompletedTask() override;
    void OnTriggerSwitch();
    void OnWrongDirection();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForToggle();
    engine::Routine PlayMusicEnumerator();
    // Starts or resumes the tune with the notes, or pauses both.
    void PlayTune(bool on);
    // The tune back to its start, the notes off.
    void StopTune();

    engine::RoutineHandle musicRoutine_;
    engine::RoutineHandle toggleRoutine_;
    tween::TweenPtr clownTween_;
    bool tuneStarted_ = false;
    int switchListener_ = -1;
    int wrongListener_ = -1;
};
