/*
 * Builds a jump of the local position, wraps it in the shared delay and loop pattern and holds the
 * result, so that a new start replaces the jump before it.
 */
#include "ui/tweens/JumpRectTransformAnimation.h"

#include "platform/tween/TransformTweens.h"
#include "ui/tweens/TweenPattern.h"

void JumpRectTransformAnimation::StartTween() {
    StopTween();
    // StartTween may be called before OnCreate has cached it.
    if (!rectTransform) rectTransform = ui::GetRectTransform(*this);
    ui::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    // Read after StopTween, so a jump in place ends where the stopped one left the object.
    const engine::Vector3 end = samePosition ? rt->LocalPosition() : endValue;
    tween::TweenPtr t = tween::LocalJump(rt, end, jumpPower, numJumps, duration);
    t->SetDelay(tweenDelay);
    t->SetEase(scaleCurve);
    sequence = uitweens::BuildPatternSequence(t, {initialDelay, loop, loopDuration, loopType});
}

void JumpRectTransformAnimation::StopTween() { uitweens::KillHeld(sequence); }

void JumpRectTransformAnimation::OnCreate() {
    rectTransform = ui::GetRectTransform(*this);
    if (playOnAwake) StartTween();
}

void JumpRectTransformAnimation::OnEnable() {
    if (playOnEnable) StartTween();
}
