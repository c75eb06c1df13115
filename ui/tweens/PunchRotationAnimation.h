#pragma once
// Punches the rotation of its object by the Euler vector `to` on every enable; the punch springs
// away and settles back. Stopping a running punch restores the rotation it started from.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"

class PunchRotationAnimation : public engine::Component {
public:
    float duration = 0.5f;
    float tweenDelay = 0;
    engine::Vector3 to{0, 0, -15};
    int vibrato = 10;
    float elasticity = 10;
    tween::Ease easeCurve = tween::Ease::Linear;
    float initialDelay = 0;
    bool loop = true;
    float loopDuration = 1.0f;
    tween::LoopType loopType = tween::LoopType::Restart;
    tween::SequencePtr shakeSequence;
    bool isInitialized = false;
    engine::Vector3 initialRotation;

    void StartTween();
    void Initialize();
    void DestroySequence();

protected:
    void OnCreate() override { Initialize(); }
    void OnEnable() override { StartTween(); }
    void OnDisable() override { DestroySequence(); }
    void OnDestroy() override { DestroySequence(); }
};
