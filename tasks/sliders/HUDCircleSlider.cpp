/*
 * Turns drag events into wheel rotation and a running value, both advanced by frame time and not
 * by the distance dragged.
 */
#include "tasks/sliders/HUDCircleSlider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void HUDCircleSlider::ResetCircleSlider() {
    targetRotation.z = 90;
    GetTransform().SetEulerAngles(targetRotation);
    normalizedValue = 0;
}

void HUDCircleSlider::OnDrag(ui::PointerEventData& e) {
    if (!canDrag) return;
    const engine::Vector2 p = e.position;
    const engine::Vector3 c = GetTransform().Position();
    // Clockwise means moving up on the left half or down on the right; purely sideways movement
    // does not count. At 50 degrees per second, a 0.02 s frame takes 1 degree off z.
    const bool clockwise = (p.x <= c.x && p.y > lastPosition.y) || (p.x > c.x && p.y < lastPosition.y);
    if (clockwise) {
        const float dt = GetEngine().GetTime().DeltaTime();
        targetRotation = GetTransform().EulerAngles();
        targetRotation.z -= dt * rotateMagnitude;
        normalizedValue += dt * fillFactor;
        GetTransform().SetEulerAngles(targetRotation);
        OnWheelRotate.Invoke(normalizedValue);
    }
    lastPosition = p;
}
