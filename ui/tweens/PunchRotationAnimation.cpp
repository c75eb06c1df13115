/*
 * Plays a rotation punch and returns the object to the world rotation that Initialize recorded
 * once. StartTween first goes through DestroySequence, so that a restart does not take a
 * half-punched rotation as its base.
 */
#include "ui/tweens/PunchRotationAnimation.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "ui/tweens/TweenPattern.h"

void PunchRotationAnimation::Initialize() {
    if (isInitialized) return;
    initialRotation = GetTransform().EulerAngles();
    isInitialized = true;
}

void PunchRotationAnimation::StartTween() {
    DestroySequence();
    tween::TweenPtr t = tween::PunchRotation(&GetTransform(), to, duration, vibrato, elasticity);
    t->SetDelay(tweenDelay);
    t->SetEase(easeCurve);
    shakeSequence = uitweens::BuildPatternSequence(t, {initialDelay, loop, loopDuration, loopType});
}

void PunchRotationAnimation::DestroySequence() {
    if (shakeSequence && shakeSequence->IsActive()) {
        engine::Ref<PunchRotationAnimation> self(this);
        // Set before KillHeld, whose kill triggers it; a punch that is no longer active gets no
        // restore.
        shakeSequence->OnKill([self] {
            if (PunchRotationAnimation* p = self.Get()) p->GetTransform().SetEulerAngles(p->initialRotation);
        });
    }
    uitweens::KillHeld(shakeSequence);
}
