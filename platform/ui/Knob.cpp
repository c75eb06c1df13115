/*
 * Turns pointer movement around the knob's centre into an angle and shows it as local rotation. A
 * press records the pointer's angle, each drag adds the change since the last reading, and
 * SetAngle stores the sum, rotates the object and raises onValueChanged. Drags count only after a
 * press whose angle PointerAngle could measure.
 */
#include "platform/ui/Knob.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui {

void Knob::SetAngle(float degrees, bool notify) {
    if (!loops) {
        // fmod keeps the sign, so -90 needs the extra turn to become 270.
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0) degrees += 360.0f;
    }
    if (degrees == angle_) return;
    angle_ = degrees;
    GetTransform().SetLocalEulerAngles({0, 0, -angle_});
    if (notify) onValueChanged.Invoke(Value());
}

bool Knob::PointerAngle(const PointerEventData& e, float* degrees) const {
    auto* rt = GetRectTransform(*this);
    auto* parent = rt ? dynamic_cast<RectTransform*>(rt->Parent()) : nullptr;
    engine::Vector3 centre = GetTransform().Position();
    engine::Vector3 world;
    // Measured in the parent's plane so the knob's own turning does not feed back.
    const RectTransform* plane = parent ? parent : rt;
    if (!plane ||
        !RectTransformUtility::ScreenPointToWorldPointInRectangle(*plane, e.position, e.pressEventCamera, &world))
        return false;
    engine::Vector3 d = plane->InverseTransformDirection(world - centre);
    // This close to the centre the direction means nothing. Below, atan2 takes x first, so up
    // gives 0 and right gives 90.
    if (d.x * d.x + d.y * d.y < 1e-6f) return false;
    // Clockwise from up.
    *degrees = std::atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
    return true;
}

void Knob::OnPointerDown(PointerEventData& e) { dragging_ = !blocked && PointerAngle(e, &lastPointer_); }

void Knob::OnBeginDrag(PointerEventData&) {}

void Knob::OnDrag(PointerEventData& e) {
    if (!dragging_ || blocked) return;
    float now;
    if (!PointerAngle(e, &now)) return;
    float delta = engine::Mathf::DeltaAngle(lastPointer_, now);
    // Stored before the direction check, so refused movement is used up rather than saved for
    // later.
    lastPointer_ = now;
    if (delta == 0) return;
    if ((allowedDirection == Direction::Clockwise && delta < 0) ||
        (allowedDirection == Direction::CounterClockwise && delta > 0)) {
        onWrongDirection.Invoke();
        return;
    }
    // From 350, a delta of 20 is held at 359.999, because SetAngle would wrap 360 to 0.
    float next = angle_ + delta;
    if (!loops) {
        // Without loops the knob stops at a whole turn instead of wrapping past it.
        if (next >= 360.0f) next = 359.999f;
        if (next < 0) next = 0;
    }
    SetAngle(next, true);
}

void Knob::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace ui
