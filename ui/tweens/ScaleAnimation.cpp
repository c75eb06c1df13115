/*
 * Scales the object from `from` to `to` through the shared sequence pattern, or sets `to` directly
 * when the animation is skipped.
 */
#include "ui/tweens/ScaleAnimation.h"

#include "platform/tween/TransformTweens.h"
#include "ui/tweens/TweenPattern.h"

void ScaleAnimation::StartTween(bool skipAnimation) {
    // An old sequence left running would overwrite the scale set below.
    StopTween();
    if (skipAnimation) {
        GetTransform().SetLocalScale(to);
        return;
    }
    auto t = tween::LocalScale(&GetTransform(), to, duration);
    t->From(from);
    t->SetDelay(tweenDelay);
    t->SetEase(scaleCurve);
    sequence = uitweens::BuildPatternSequence(t, {initialDelay, loop, loopDuration, loopType});
}

// Kills with completion; there is no restore to `from` as in RotateAnimation.
void ScaleAnimation::StopTween() { uitweens::KillHeld(sequence); }

void ScaleAnimation::OnCreate() {
    if (playOnAwake) StartTween(false);
}

void ScaleAnimation::OnEnable() {
    if (playOnEnable) StartTween(false);
}

void ScaleAnimation::OnDisable() { StopTween(); }

void ScaleAnimation::OnDestroy() { StopTween(); }
