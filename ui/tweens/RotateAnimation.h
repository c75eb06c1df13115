#pragma once
// Turns the world rotation of its object from Euler `from` to Euler `to` along the shorter arc.
// Stopping a sequence that still runs puts the rotation back at `from`.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"

class RotateAnimation : public engine::Component {
public:
    bool playOnAwake = false;
    bool playOnEnable = true;
    float duration = 0.5f;
    float tweenDelay = 0;
    engine::Vector3 from{0, 0, 0};
    engine::Vector3 to{0, 0, 0};
    tween::Ease rotateCurve = tween::Ease::Linear;
    float initialDelay = 0;
    bool loop = false;
    float loopDuration = 1.0f;
    tween::LoopType loopType = tween::LoopType::Restart;
    tween::SequencePtr sequence;

    void StartTween(bool skipAnimation);
    void StopTween();
    float GetDuration() const { return duration; }
    void SetInitialDelay(float v) { initialDelay = v; }
    void SetFrom(engine::Vector3 v) { from = v; }
    void SetTo(engine::Vector3 v) { to = v; }
    void SetDuration(float v) { duration = v; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
