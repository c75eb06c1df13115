/*
 * Turns the knob with the pointer and reports the phases of a turn as events. Pressing stores the
 * angle between touch and knob, dragging keeps that angle constant, and releasing ends the turn; a
 * timer in OnLateUpdate can also end it. Pointer input is ignored while canFocus is false, which
 * is how a solved camera holds its knob.
 */
#include "minigames/focuscameras/HUDCameraKnob.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "tasks/TaskSound.h"

float HUDCameraKnob::TouchAngle(const ui::PointerEventData& e) const {
    const engine::Vector3 p = GetTransform().Position();
    const float dx = e.position.x - p.x, dy = e.position.y - p.y;
    // atan2 gives 0 to the right, so 90 is subtracted to make straight up 0: a touch directly
    // above gives 90 - 90 = 0, one directly left gives 90.
    return std::atan2(dy, dx) * 57.29578f - 90;
}

void HUDCameraKnob::OnPointerDown(ui::PointerEventData& e) {
    if (!canFocus) return;
    // Keeps the knob from jumping to the finger. With the knob at 30 and the touch at 50 the
    // offset is 20, so dragging to 60 turns the knob to 40.
    initialDeltaAngle = engine::Mathf::DeltaAngle(GetTransform().EulerAngles().z, TouchAngle(e));
    isFocusing = true;
    OnKnobPressed.Invoke();
    OnBeginKnobDrag.Invoke();
}

void HUDCameraKnob::OnDrag(ui::PointerEventData& e) {
    if (!canFocus) return;
    isFocusing = true;
    engine::Transform& t = GetTransform();
    const engine::Vector3 now = t.EulerAngles();
    const float z0 = now.z;
    targetRotation = {now.x, now.y, TouchAngle(e) - initialDeltaAngle};
    t.SetEulerAngles(targetRotation);
    // Read back from the transform, not copied from targetRotation, because OnLateUpdate compares
    // it for exact equality with the transform's own reading.
    currentAngle = t.EulerAngles().z;
    currentRotationStep += targetRotation.z - z0;
    if (currentRotationStep >= rotationAudioStep) {
        TaskSound::Play(kRatchetSound);
        currentRotationStep = 0;
    }
}

void HUDCameraKnob::OnPointerUp(ui::PointerEventData&) {
    if (!canFocus) return;
    isFocusing = false;
    OnEndKnobDrag.Invoke();
    OnKnobReleased.Invoke();
}

void HUDCameraKnob::OnLateUpdate() {
    if (GetTransform().EulerAngles().z != currentAngle) {
        elapsedTimeToTriggerEndDrag = 0;
        return;
    }
    elapsedTimeToTriggerEndDrag += GetEngine().GetTime().DeltaTime();
    if (elapsedTimeToTriggerEndDrag >= timeToTriggerEndDrag) {
        // No euler angle reads 1000, so the comparison above fails and the timer stays at zero
        // until a drag stores a new angle; the end is not reported again meanwhile.
        currentAngle = 1000;
        OnEndKnobDrag.Invoke();
        isFocusing = false;
    }
}

void HUDCameraKnob::ResetKnob() {
    canFocus = true;
    isFocusing = false;
    GetTransform().SetEulerAngles(initialRotation);
}
