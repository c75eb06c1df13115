#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace ui {

// Runs onClick when clicked with the left button while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (ignored while not interactable).
    void Press();
};

}  // namespace ui
