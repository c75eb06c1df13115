#pragma once
// Switches an effect container on and off, optionally turning it off again after a timer.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class VFXTriggerer : public engine::Component {
public:
    engine::Ref<engine::GameObject> container;
    bool turnOffOnTimer = false;
    float timer = 1;
    bool playOnAwake = false;

    void TriggerStateVFX(bool state);
    // Sets the container to state after time seconds; earlier calls are not cancelled.
    void TriggerStateVFXOnDelay(bool state, float time);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
