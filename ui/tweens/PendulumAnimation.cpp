/*
 * Swings between two rotations that Init computes around the resting one, so Init must run before
 * StartAnimation or StopAnimation.
 */
#include "ui/tweens/PendulumAnimation.h"

#include "platform/tween/TransformTweens.h"
#include "ui/tweens/TweenPattern.h"

void PendulumAnimation::Init() {
    initialRotation = GetTransform().LocalEulerAngles();
    // A resting Z of 10 with amplitude 30 swings from -20 to 40.
    startRotation = initialRotation - engine::Vector3{0, 0, amplitude};
    endRotation = initialRotation + engine::Vector3{0, 0, amplitude};
    initialized = true;
}

void PendulumAnimation::StartAnimation() {
    // Killed without completion, so the old swing does not jump to its end.
    uitweens::KillHeld(animationTween, false);
    auto t = tween::LocalRotate(&GetTransform(), endRotation, speed, tween::RotateMode::Fast);
    t->From(startRotation);
    t->SetEase(tween::Ease::InOutSine);
    t->SetLoops(-1, tween::LoopType::Yoyo);
    animationTween = t;
}

void PendulumAnimation::StopAnimation() {
    uitweens::KillHeld(animationTween, false);
    GetTransform().SetLocalEulerAngles(initialRotation);
}
