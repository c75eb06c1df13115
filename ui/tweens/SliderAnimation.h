#pragma once
// Moves the value of the slider on its object to a given value.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"

class SliderAnimation : public engine::Component {
public:
    float duration = 0.2f;
    float tweenDelay = 0;
    tween::Ease sliderCurve = tween::Ease::OutCubic;
    float sliderValue = 0;  // what Test animates to
    engine::Ref<ui::Slider> slider;
    tween::TweenPtr sliderTween;

    void StartTween(float value, bool skipAnimation);
    void StopTween();
    void Test() { StartTween(sliderValue, false); }

protected:
    void OnCreate() override;
    void OnDisable() override { StopTween(); }
    void OnDestroy() override { StopTween(); }
};
