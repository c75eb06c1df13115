/*
 * Tracks whether the pointer is over a control and whether the left button is held on it, and
 * turns that into a tint. Pointer events only change the two flags; the state is derived from them
 * on demand and then mapped to a colour. The late update applies the tint again, so a change of
 * interactable or of a canvas group shows without a pointer event.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace ui {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

Selectable::SelectionState Selectable::CurrentState() const {
    // The order sets the priority: Disabled hides a press, and a press hides the highlight.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnCreate() {
    // A target assigned earlier is kept; otherwise the object's own graphic is used if it has one.
    if (!targetGraphic.WasSet())
        if (auto* g = GetGameObject().GetComponent<Graphic>()) targetGraphic = engine::Ref<Graphic>(g);
}

void Selectable::OnDisable() {
    // Clearing both flags keeps the control from coming back pressed or highlighted.
    pointerInside_ = false;
    pointerDown_ = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (CurrentState()) {
        case SelectionState::Normal:
            g->tint = normalColor;
            break;
        case SelectionState::Highlighted:
            g->tint = highlightedColor;
            break;
        case SelectionState::Pressed:
            g->tint = pressedColor;
            break;
        case SelectionState::Disabled:
            g->tint = disabledColor;
            break;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) pointerDown_ = false;
    ApplyState();
}

}  // namespace ui
