#pragma once
// The on-screen movement joystick: follows one finger, turns its offset from the stick's centre
// into a vector of length at most 1 with a dead zone, and moves its knob to match. Reach and dead
// zone are in units of the reference resolution of its canvas.
#include "core/input/MovementJoystick.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/CanvasScaler.h"
#include "ui/UIComponent.h"

enum class JoystickType { Static = 0, Dynamic = 1 };

class UIJoystick : public MovementJoystick {
public:
    bool IsHeld() const override { return isBeingHeld; }
    bool IsBeingHeld() const { return isBeingHeld; }
    engine::Vector2 GetDelta() const override;
    // Releases the current hold, if any.
    void ForceTouchStop() { OnStopTouch(activeFingerId); }

    JoystickType joystickType = JoystickType::Static;
    float knobRange = 50.0f;
    float deadZone = 0.3f;
    // Where a touch may start, as fractions of the screen (bottom-left origin).
    engine::Rect contactArea{0, 0, 1, 1};
    engine::Ref<UIComponent> background;
    engine::Ref<UIComponent> knob;
    engine::Ref<ui::CanvasScaler> mainCanvasScaler;
    engine::Vector2 baseJoystickPosition;
    bool isBeingHeld = false;
    bool isInDeadZone = false;
    int activeFingerId = -1;
    engine::Vector2 initialTouchPosition;
    engine::Vector2 initialDragOrigin;
    engine::Vector2 currentDelta;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    void OnStartTouch(int fingerId, engine::Vector2 position);
    void OnMoved(int fingerId, engine::Vector2 position);
    void OnStopTouch(int fingerId);

private:
    float CanvasScale() const;
};
