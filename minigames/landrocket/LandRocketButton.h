#pragma once
// An arrow button of the rocket game: while pressed it reports true every frame, and false once
// at release.
#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

class LandRocketButton : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    bool canPress = false;
    bool pressed = false;
    ui::UIEvent<bool> OnButtonPressed;

    void SetCanPress(bool value) { canPress = value; }

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

protected:
    void OnUpdate() override;
};
