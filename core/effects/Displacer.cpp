/*
 * Plays a tween of local position and keeps its handle in myRoutine, so that a new move or the
 * component's destruction can stop it.
 */
#include "core/effects/Displacer.h"

#include "platform/tween/TransformTweens.h"

void Displacer::OnEnable() {
    if (playOnAwake) DisplaceSprite();
}

void Displacer::OnDestroy() { KillMove(); }

void Displacer::KillMove() {
    if (myRoutine && myRoutine->IsActive()) myRoutine->Kill(false);
}

void Displacer::DisplaceSprite(std::function<void()> callback) {
    // The old tween must be killed first: Move overwrites myRoutine, the handle needed to stop it.
    KillMove();
    Move(GetTransform(), std::move(callback));
}

void Displacer::Move(engine::Transform& target, std::function<void()> callback) {
    auto t = tween::LocalMove(&target, toPosition, displacementTime);
    t->From(fromPosition);
    t->SetEase(easeCurve);
    t->SetDelay(delay);
    if (callback) t->OnComplete(std::move(callback));
    myRoutine = t;
}
