/*
 * Loops a scale tween between minValue and maxValue and, when stopped, eases back down.
 */
#include "ui/tweens/ScaleBreathingAnimation.h"

#include "platform/tween/TransformTweens.h"
#include "ui/tweens/TweenPattern.h"

void ScaleBreathingAnimation::StartAnimation() {
    if (!initialized) Init();
    uitweens::KillHeld(animationTween, false);
    auto t = tween::LocalScale(&GetTransform(), maxValue, beatSpeed);
    t->From(minValue);
    t->SetEase(tween::Ease::InOutSine);
    t->SetLoops(-1, tween::LoopType::Yoyo);
    animationTween = t;
}

void ScaleBreathingAnimation::StopAnimation() {
    // No completion here, so the shrink starts from the current scale; with beatSpeed 2 it takes
    // 1.
    uitweens::KillHeld(animationTween, false);
    tween::LocalScale(&GetTransform(), minValue, beatSpeed * 0.5f)->SetEase(tween::Ease::InOutSine);
}
