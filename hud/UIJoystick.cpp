/*
 * Turns touches into a movement vector. Each update passes the touches by phase to OnStartTouch,
 * OnMoved and OnStopTouch, which share the held flag and the active finger id, so a second finger
 * is ignored until the first lets go. A touch start fixes the drag origin, and each move measures
 * from it.
 */
#include "hud/UIJoystick.h"

#include <algorithm>
#include <cmath>

#include "core/input/PointerOverUi.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

engine::Vector2 UIJoystick::GetDelta() const { return isInDeadZone ? engine::Vector2{} : currentDelta; }

void UIJoystick::OnCreate() {
    if (!mainCanvasScaler) mainCanvasScaler = GetGameObject().GetComponentInParent<ui::CanvasScaler>();
    // Re-centre the pivot without moving on screen: from now on the position is the centre.
    if (ui::RectTransform* rt = ui::GetRectTransform(*this)) {
        // With a pivot of (0, 0) and a width of 200 the x offset is -100, so subtracting it moves
        // the position 100 to the right, onto the centre.
        const engine::Vector2 p = rt->Pivot();
        const engine::Rect r = rt->GetRect();
        const engine::Vector2 offset{(p.x - 0.5f) * r.width, (p.y - 0.5f) * r.height};
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition(rt->AnchoredPosition() - offset);
    }
}

void UIJoystick::OnDisable() {
    if (isBeingHeld) ForceTouchStop();
}

void UIJoystick::OnUpdate() {
    const input::Input& in = input::Input::Current();
    // With no touches left the hold is released even if no Ended or Canceled phase was seen.
    if (in.TouchCount() == 0) {
        OnStopTouch(activeFingerId);
        return;
    }
    for (const input::Touch& t : in.Touches()) {
        switch (t.phase) {
            case input::TouchPhase::Began:
                OnStartTouch(t.fingerId, t.position);
                break;
            case input::TouchPhase::Ended:
            case input::TouchPhase::Canceled:
                OnStopTouch(t.fingerId);
                break;
            case input::TouchPhase::Moved:
                OnMoved(t.fingerId, t.position);
                break;
            case input::TouchPhase::Stationary:
                break;
        }
    }
}

float UIJoystick::CanvasScale() const {
    const input::Input& in = input::Input::Current();
    const ui::CanvasScaler* scaler = mainCanvasScaler.Get();
    if (!scaler || scaler->referenceResolution.x <= 0 || scaler->referenceResolution.y <= 0) return 1.0f;
    // For a 1920x1080 reference on a 2560x1080 screen the ratios are 1.33 and 1. Expand gives 1,
    // while a match value of 0.5 gives their geometric mean, about 1.15.
    const float sw = static_cast<float>(in.ScreenWidth()) / scaler->referenceResolution.x;
    const float sh = static_cast<float>(in.ScreenHeight()) / scaler->referenceResolution.y;
    // An expanding canvas takes the smaller ratio, so the stick's reach follows what is seen.
    float s = std::min(sw, sh);
    if (scaler->screenMatchMode != ui::CanvasScaler::ScreenMatchMode::Expand) {
        const float m = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
        s = std::pow(sw, 1.0f - m) * std::pow(sh, m);
    }
    return s > 0.0f ? s : 1.0f;
}

void UIJoystick::OnStartTouch(int fingerId, engine::Vector2 position) {
    if (isBeingHeld) return;
    const input::Input& in = input::Input::Current();
    const float w = static_cast<float>(in.ScreenWidth());
    const float h = static_cast<float>(in.ScreenHeight());
    const float x0 = contactArea.x * w, y0 = contactArea.y * h;
    const float x1 = x0 + contactArea.width * w, y1 = y0 + contactArea.height * h;
    // The area includes its left and bottom edges but not its right and top ones.
    if (position.x < x0 || position.x >= x1 || position.y < y0 || position.y >= y1) return;
    if (IsPointerOverUiAt(position)) return;
    isBeingHeld = true;
    activeFingerId = fingerId;
    initialTouchPosition = position;
    // The resting place is saved before a dynamic stick jumps to the finger, because OnStopTouch
    // puts it back there.
    const engine::Vector3 world = GetTransform().Position();
    baseJoystickPosition = {world.x, world.y};
    if (joystickType == JoystickType::Dynamic) {
        GetTransform().SetPosition({position.x, position.y, 0});
        initialDragOrigin = position;
    } else {
        initialDragOrigin = baseJoystickPosition;
    }
    // A static stick pressed off-centre deflects at once; a dynamic one starts with a zero offset.
    OnMoved(fingerId, position);
}

void UIJoystick::OnMoved(int fingerId, engine::Vector2 position) {
    if (!isBeingHeld || fingerId != activeFingerId) return;
    const engine::Vector2 offset = (position - initialDragOrigin) * (1.0f / CanvasScale());
    const float d = offset.Magnitude();
    isInDeadZone = d < knobRange * deadZone;
    // Dividing by the larger of distance and range caps the length at 1. With a range of 50, an
    // offset of 25 gives 0.5 and one of 100 gives 1. Below 15, at a dead zone of 0.3, GetDelta
    // reports zero although the knob still moves.
    const float reach = std::max(d, knobRange);
    currentDelta = reach > 0.0f ? offset * (1.0f / reach) : engine::Vector2{};
    if (UIComponent* k = knob.Get())
        k->GetTransform().SetLocalPosition({currentDelta.x * knobRange, currentDelta.y * knobRange, 0});
}

void UIJoystick::OnStopTouch(int fingerId) {
    if (!isBeingHeld || fingerId != activeFingerId) return;
    activeFingerId = -1;
    isBeingHeld = false;
    initialTouchPosition = {};
    initialDragOrigin = {};
    if (joystickType == JoystickType::Dynamic)
        GetTransform().SetPosition({baseJoystickPosition.x, baseJoystickPosition.y, 0});
    if (UIComponent* k = knob.Get()) k->GetTransform().SetLocalPosition({0, 0, 0});
}
