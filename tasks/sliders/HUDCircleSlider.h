#pragma once
// A wheel that turns while the player circles a finger around it clockwise, accumulating a
// value as it turns (by frame time, at most rotateMagnitude degrees per second).

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

class HUDCircleSlider : public engine::Component, public ui::IDragHandler {
public:
    float rotateMagnitude = 50;  // degrees per second
    float fillFactor = 0;        // value per second
    bool canDrag = false;
    float normalizedValue = 0;  // not clamped
    engine::Vector3 targetRotation;
    engine::Vector2 lastPosition;
    ui::UIEvent<float> OnWheelRotate;  // the value after each turn

    void SetCanDrag(bool value) { canDrag = value; }
    // World rotation z 90 (x and y as last set), value 0.
    void ResetCircleSlider();

    void OnDrag(ui::PointerEventData& e) override;
};
