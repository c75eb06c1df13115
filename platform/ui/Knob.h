#pragma once

#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace ui {

// A rotary control turned by dragging around its centre. One full turn is a value of 1; with
// loops the value keeps counting turns (and the angle is not bounded), without it the angle is
// held in 0..360 and the value in 0..1. A blocked knob ignores drags; a drag against the allowed
// direction does not turn it and raises onWrongDirection. The object's local Z rotation follows
// the angle (clockwise = negative Z).
class Knob : public engine::Component,
             public IPointerDownHandler,
             public IInitializePotentialDragHandler,
             public IBeginDragHandler,
             public IDragHandler,
             public IEndDragHandler {
public:
    enum class Direction { Any, Clockwise, CounterClockwise };

    bool loops = false;
    bool blocked = false;
    Direction allowedDirection = Direction::Any;
    UIEvent<float> onValueChanged;
    UIEvent<> onWrongDirection;

    // Clockwise degrees from the start.
    float Angle() const { return angle_; }
    float Value() const { return angle_ / 360.0f; }
    void SetAngle(float degrees, bool notify = true);
    void SetValue(float value, bool notify = true) { SetAngle(value * 360.0f, notify); }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    bool PointerAngle(const PointerEventData& e, float* degrees) const;
    float angle_ = 0;
    float lastPointer_ = 0;
    bool dragging_ = false;
};

}  // namespace ui
