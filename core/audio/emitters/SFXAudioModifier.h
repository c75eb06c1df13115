#pragma once
// A trigger area that raises audio events when any player crosses it; it plays nothing itself.
#include "core/audio/emitters/SFXAudio.h"

class SFXAudioModifier : public SFXAudio {
public:
    AudioEvents modifierEnteredEvent = AudioEvents::MeetingStarted;
    AudioEvents modifierExitedEvent = AudioEvents::MeetingEnded;

    void OnTriggerEnter(const engine::GameObject& other) override;
    void OnTriggerExit(const engine::GameObject& other) override;

private:
    void Raise(const engine::GameObject& other, AudioEvents eventType);
};
