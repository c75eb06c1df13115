/*
 * Turns a target object about Y while idle, under a drag and for a short run-on after the drag.
 * Pointer down suspends the idle turn and pointer up lets it resume. OnDrag leaves its last turn
 * in xAxisRotation, from which InertiaAfterDrag takes its direction once OnEndDrag has started it.
 */
#include "ui/tweens/UIRotateObject.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

void UIRotateObject::TurnBy(float degrees) {
    if (engine::GameObject* o = objectToRotate.Get()) o->GetTransform().Rotate(engine::Vector3{0, -degrees, 0});
}

void UIRotateObject::OnUpdate() {
    if (rotateIdle && !isPointerDown && objectToRotate) TurnBy(idleRotationSpeed * engine::Time::Current().DeltaTime());
}

void UIRotateObject::OnPointerDown(ui::PointerEventData&) { isPointerDown = true; }

void UIRotateObject::OnPointerUp(ui::PointerEventData&) { isPointerDown = false; }

void UIRotateObject::OnDrag(ui::PointerEventData&) {
    if (!objectToRotate) return;
    xAxisRotation = input::Input::Current().GetAxis(kPointerAxis) * rotationSpeed;
    TurnBy(xAxisRotation);
}

void UIRotateObject::OnEndDrag(ui::PointerEventData&) {
    // A second run-on beside the first would add its turns to it.
    TryKillInertiaCoroutine();
    if (objectToRotate) inertiaCoroutine = StartRoutine(InertiaAfterDrag());
}

void UIRotateObject::TryKillInertiaCoroutine() {
    if (inertiaCoroutine.IsRunning()) StopRoutine(inertiaCoroutine);
    inertiaCoroutine = {};
}

engine::Routine UIRotateObject::InertiaAfterDrag() {
    const float axis = input::Input::Current().GetAxis(kPointerAxis);
    // Slow releases get no run-on: an axis of 0.4 stops here, 0.5 goes on.
    if (axis > -0.5f && axis < 0.5f) co_return;
    float speed = rotationSpeed;
    const float direction = xAxisRotation > 0 ? 1.0f : -1.0f;
    // The speed falls from rotationSpeed by kInertiaDecay per second, so 6 with a decay of 3 would
    // last about 2 s.
    while (speed >= 0) {
        TurnBy(direction * speed);
        speed -= kInertiaDecay * engine::Time::Current().DeltaTime();
        co_await engine::NextFrame{};
    }
}

void UIRotateObject::SetObjectToRotate(engine::GameObject* obj) {
    // With a non-null object, a run-on in progress is kept and goes on turning the new object.
    if (!obj) TryKillInertiaCoroutine();
    objectToRotate = obj;
    isPointerDown = false;
}
