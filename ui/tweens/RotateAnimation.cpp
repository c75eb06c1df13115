/*
 * Turns the object to a world rotation, at once or through a held sequence. StartTween stops the
 * previous turn first, and stopping an active one restores `from`, so the new rotation has to be
 * written afterwards. Creation and enable start a turn according to their flags; disable and
 * destroy stop it.
 */
#include "ui/tweens/RotateAnimation.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "ui/tweens/TweenPattern.h"

void RotateAnimation::StartTween(bool skipAnimation) {
    StopTween();
    if (skipAnimation) {
        GetTransform().SetEulerAngles(to);
        return;
    }
    auto t = tween::Rotate(&GetTransform(), to, duration, tween::RotateMode::Fast);
    t->From(from);
    t->SetDelay(tweenDelay);
    t->SetEase(rotateCurve);
    sequence = uitweens::BuildPatternSequence(t, {initialDelay, loop, loopDuration, loopType});
}

void RotateAnimation::StopTween() {
    if (sequence && sequence->IsActive()) {
        engine::Ref<RotateAnimation> self(this);
        // Hooked here and not in StartTween, so a turn that ends by itself stays at `to`. The
        // value of `from` is read when the kill happens.
        sequence->OnKill([self] {
            if (RotateAnimation* r = self.Get()) r->GetTransform().SetEulerAngles(r->from);
        });
    }
    uitweens::KillHeld(sequence);
}

void RotateAnimation::OnCreate() {
    if (playOnAwake) StartTween(false);
}

void RotateAnimation::OnEnable() {
    if (playOnEnable) StartTween(false);
}

void RotateAnimation::OnDisable() { StopTween(); }

void RotateAnimation::OnDestroy() { StopTween(); }
