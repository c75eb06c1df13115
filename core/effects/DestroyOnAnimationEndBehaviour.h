#pragma once
// Attached to a state of an animation state machine: at the end of the state's animation it
// leaves a pooled effect (and a sound) at a named descendant and destroys the animated object.
#include <string>

#include "platform/engine/GameObject.h"

class DestroyOnAnimationEndBehaviour {
public:
    static constexpr float kEndTime = 0.999f;

    // Name of a descendant of the animated object where the effect appears.
    std::string transformPositionToCreateAtName;
    // Pooled effect path; empty leaves no effect (and no sound).
    std::string onDestroyVFXPath;
    // Sound path, played only with the effect.
    std::string onDestroySFXPath;
    float vfxDuration = 0;

    virtual ~DestroyOnAnimationEndBehaviour() = default;
    // Called every frame while the state plays, with the animated object and the state's
    // normalised time.
    virtual void OnStateUpdate(engine::GameObject& animatorObject, float normalizedTime);
};
