/*
 * Turns pointer events into dirty flags and applies them together in OnUpdate, so the image
 * changes at most once visibly per frame. SetIsSelected works the same way.
 */
#include "ui/buttons/UIButtonSwitchSprites.h"

void UIButtonSwitchSprites::SetIsSelected(bool value) {
    isSelected = value;
    MarkDirty(Flags::Selected);
}

void UIButtonSwitchSprites::OnPointerEnter(ui::PointerEventData&) {
    if (!isSelected) MarkDirty(Flags::HoverEnter);
}

void UIButtonSwitchSprites::OnPointerExit(ui::PointerEventData&) {
    if (!isSelected) MarkDirty(Flags::HoverExit);
}

void UIButtonSwitchSprites::OnPointerDown(ui::PointerEventData&) { MarkDirty(Flags::Pressed); }

// Selected also serves as the release: it shows the selected or the base sprite, even with the
// pointer still over the button.
void UIButtonSwitchSprites::OnPointerUp(ui::PointerEventData&) { MarkDirty(Flags::Selected); }

void UIButtonSwitchSprites::OnUpdate() {
    if (!IsDirty()) return;
    // The order is a priority: a hover and a press in one frame end on the pressed sprite, and
    // Selected overrides both.
    if (IsDirty(Flags::HoverEnter)) OnHighlight(true);
    if (IsDirty(Flags::HoverExit)) OnHighlight(false);
    if (IsDirty(Flags::Pressed)) OnPressed();
    if (IsDirty(Flags::Selected)) OnSelected();
    MarkClean();
}

void UIButtonSwitchSprites::Show(const std::shared_ptr<render::Sprite>& sprite) {
    ui::Image* i = targetImage.Get();
    // A sprite that is not set leaves the current picture in place.
    if (i && sprite) i->sprite = sprite;
}

void UIButtonSwitchSprites::OnHighlight(bool isHovered) { Show(isHovered ? hoveredSprite : baseSprite); }

void UIButtonSwitchSprites::OnPressed() { Show(pressedSprite); }

void UIButtonSwitchSprites::OnSelected() { Show(isSelected ? selectedSprite : baseSprite); }
