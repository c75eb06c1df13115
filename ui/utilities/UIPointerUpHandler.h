#pragma once
// Raises onPointerUp when a pointer goes up on its object.
#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

class PointerUpHandlerEvent : public ui::UIEvent<> {};

class UIPointerUpHandler : public engine::Component, public ui::IPointerUpHandler {
public:
    PointerUpHandlerEvent onPointerUp;

    void OnPointerUp(ui::PointerEventData& e) override;
};
