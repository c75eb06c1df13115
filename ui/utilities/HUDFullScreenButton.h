#pragma once
// The full-screen toggle of the web build: hidden from the start (this build hosts no web page);
// a press asks the host page to toggle full screen.
#include "platform/ui/EventHandlers.h"
#include "ui/UIComponent.h"

class HUDFullScreenButton : public UIComponent, public ui::IPointerDownHandler {
public:
    void OnInit() override;
    void OnPointerDown(ui::PointerEventData& e) override;
};
