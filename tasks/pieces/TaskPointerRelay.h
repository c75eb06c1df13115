#pragma once
// Hands a piece's pointer press and release to whatever the template wires: how a template
// binds a button's press and release to a widget's operations.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"

class TaskPointerRelay : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    std::function<void()> onPress;
    std::function<void()> onRelease;

    void OnPointerDown(ui::PointerEventData&) override {
        if (onPress) onPress();
    }
    void OnPointerUp(ui::PointerEventData&) override {
        if (onRelease) onRelease();
    }
};
