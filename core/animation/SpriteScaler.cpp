/*
 * Tweens the local scale up from zero, replacing a tween still active from an earlier enable.
 */
#include "core/animation/SpriteScaler.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

void SpriteScaler::OnEnable() {
    // Set at once, so the object does not show its old scale while the tween waits out its delay.
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    ScaleSprite();
}

void SpriteScaler::ScaleSprite() {
    if (myRoutine && myRoutine->IsActive()) myRoutine->Kill(false);
    auto t = tween::LocalScale(&GetTransform(), DesiredScale, scalingTime);
    t->From(engine::Vector3::Zero());
    t->SetDelay(delay);
    t->SetEase(easeCurve);
    myRoutine = t;
}

void SpriteScaler::OnDestroy() {
    if (myRoutine && myRoutine->IsActive()) myRoutine->Kill(true);
}
