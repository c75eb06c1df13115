#pragma once
// What the input service needs of the on-screen joystick of the HUD's mobile controls, which
// derives from this.
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

class MovementJoystick : public engine::Component {
public:
    // The stick is held by a finger or the mouse.
    virtual bool IsHeld() const = 0;
    // The stick's direction, zero inside its dead zone.
    virtual engine::Vector2 GetDelta() const = 0;
};
