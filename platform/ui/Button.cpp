/*
 * Left clicks and calls from code meet in Press, which checks the enabled and interactable state.
 */
#include "platform/ui/Button.h"

namespace ui {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace ui
