/*
 * Switches the border of an image through two shader keywords, a thickness and a colour. Pointer
 * events update isPointerInside and isPointerDown, and highlightMode then decides which events
 * change the light. Handlers return early when the button is missing or not interactable.
 */
#include "ui/buttons/ButtonHighlightHelper.h"

#include "platform/engine/GameObject.h"

void ButtonHighlightHelper::OnCreate() {
    m_button = GetGameObject().GetComponent<ui::Button>();
    image = GetGameObject().GetComponent<ui::Image>();
    if (ui::Image* i = image.Get()) {
        // Each button draws with its own copy of the reference material.
        if (highlightReference) i->SetMaterial(highlightReference);
        i->GetMaterialInstance();
    }
    EnableHighlight(false);
}

void ButtonHighlightHelper::EnableHighlight(bool value) {
    ui::Image* i = image.Get();
    if (!i) return;
    render::Material& m = i->GetMaterialInstance();
    if (value) {
        // The opposite keyword goes off before this one comes on, so the two are never on
        // together.
        m.DisableKeyword(kKeywordOff);
        m.EnableKeyword(kKeywordOn);
        m.SetFloat(kBorderThickness, kThickness);
        m.SetColor(kBorderColor, highlightColor);
    } else {
        m.DisableKeyword(kKeywordOn);
        m.EnableKeyword(kKeywordOff);
        m.SetFloat(kBorderThickness, 0);
        m.SetColor(kBorderColor, engine::Color::Black());
    }
}

bool ButtonHighlightHelper::IsButtonAndInteractable() const {
    const ui::Button* b = m_button.Get();
    return b && b->interactable;
}

void ButtonHighlightHelper::OnPointerEnter(ui::PointerEventData&) {
    if (!IsButtonAndInteractable()) return;
    isPointerInside = true;
    if (highlightMode == HighlightMode::PointerEnterExit) ShowActive();
}

void ButtonHighlightHelper::OnPointerDown(ui::PointerEventData&) {
    if (!IsButtonAndInteractable()) return;
    isPointerDown = true;
    if (highlightMode == HighlightMode::PointerDownUp) ShowActive();
}

void ButtonHighlightHelper::OnPointerUp(ui::PointerEventData&) {
    if (!IsButtonAndInteractable() || !isPointerDown) return;
    isPointerDown = false;
    if (highlightMode == HighlightMode::PointerEnterExit) {
        // While the pointer is still over the button, the look is left for OnPointerExit to
        // change. Outside, the exit has already happened, so the rest look is set here.
        if (!isPointerInside) ShowRest();
    } else {
        ShowRest();
    }
}

void ButtonHighlightHelper::OnPointerExit(ui::PointerEventData&) {
    if (!IsButtonAndInteractable() || !isPointerInside) return;
    isPointerInside = false;
    // When inverted, rest means lit, but a button still pressed stays dark until OnPointerUp. When
    // not inverted, this is false either way.
    if (highlightMode == HighlightMode::PointerEnterExit) EnableHighlight(isInvertedHighlight && !isPointerDown);
}
