#pragma once
// Breathes the uniform local scale of its object between `minValue` and `maxValue` while
// enabled; on disable it shrinks back to `minValue` in half a beat.
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

class ScaleBreathingAnimation : public engine::Component {
public:
    float maxValue = 0;
    float minValue = 0;
    float beatSpeed = 0;
    tween::TweenPtr animationTween;
    bool initialized = false;

    void Init() { initialized = true; }
    void StartAnimation();
    void StopAnimation();

protected:
    void OnStart() override { Init(); }
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }
};
