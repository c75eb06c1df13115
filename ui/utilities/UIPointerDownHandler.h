#pragma once
// Raises onPointerDown when a pointer goes down on its object.
#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

class PointerDownHandlerEvent : public ui::UIEvent<> {};

class UIPointerDownHandler : public engine::Component, public ui::IPointerDownHandler {
public:
    PointerDownHandlerEvent onPointerDown;

    void OnPointerDown(ui::PointerEventData& e) override;
};
