#pragma once
// Makes its object jump: the local position travels to the end point in `numJumps` hops of
// height `jumpPower`; the end point is where the object stands when `samePosition`.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/RectTransform.h"

class JumpRectTransformAnimation : public engine::Component {
public:
    bool playOnAwake = false;
    bool playOnEnable = true;
    bool samePosition = true;
    engine::Vector3 endValue{0, 0, 0};
    float jumpPower = 7;
    int numJumps = 3;
    float duration = 0.5f;
    float tweenDelay = 0;
    tween::Ease scaleCurve = tween::Ease::Linear;
    float initialDelay = 0;
    bool loop = true;
    float loopDuration = 1.0f;
    tween::LoopType loopType = tween::LoopType::Restart;
    engine::Ref<ui::RectTransform> rectTransform;
    tween::SequencePtr sequence;

    void StartTween();
    void StopTween();
    void TestAnimation() { StartTween(); }
    void SetInitialDelay(float v) { initialDelay = v; }
    void SetEase(tween::Ease e) { scaleCurve = e; }
    void SetDuration(float v) { duration = v; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { StopTween(); }
    void OnDestroy() override { StopTween(); }
};
