#pragma once
// A sound zone made of several trigger areas that count as one.
#include "core/audio/emitters/SFXAudio.h"

class SFXAudioZone : public SFXAudio {
public:
    int32_t zonesTriggered = 0;

    void OnTriggerEnter(const engine::GameObject& other) override;
    void OnTriggerExit(const engine::GameObject& other) override;
};
