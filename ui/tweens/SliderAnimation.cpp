/*
 * Moves the slider from its present value to the requested one, holding at most one tween.
 */
#include "ui/tweens/SliderAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UITweens.h"
#include "ui/tweens/TweenPattern.h"

void SliderAnimation::OnCreate() { slider = GetGameObject().GetComponent<ui::Slider>(); }

void SliderAnimation::StartTween(float value, bool skipAnimation) {
    // Also needed when skipping, or the old tween would overwrite the value set directly.
    StopTween();
    ui::Slider* s = slider.Get();
    if (!s) return;
    if (skipAnimation) {
        s->SetValue(value);
        return;
    }
    auto t = ui::SliderValueTo(s, value, duration);
    t->SetDelay(tweenDelay);
    t->SetEase(sliderCurve);
    sliderTween = t;
}

void SliderAnimation::StopTween() { uitweens::KillHeld(sliderTween); }
