#pragma once
// Swings the local rotation of its object about Z by +/- `amplitude` degrees, `speed` seconds a
// swing, until stopped; stopping puts the rotation back where it was at creation.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

class PendulumAnimation : public engine::Component {
public:
    float amplitude = 0;
    float speed = 0;
    tween::TweenPtr animationTween;
    engine::Vector3 initialRotation;
    engine::Vector3 startRotation;
    engine::Vector3 endRotation;
    bool initialized = false;

    void Init();
    void StartAnimation();
    void StopAnimation();
    float Speed() const { return speed; }

protected:
    void OnCreate() override { Init(); }
};
