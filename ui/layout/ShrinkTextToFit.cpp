/*
 * Compares the label's text with the last fitted one on each update and refits on a difference.
 */
#include "ui/layout/ShrinkTextToFit.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace UI {

void ShrinkTextToFit::Fit() {
    ui::Text* label = text.Get();
    if (!label) return;
    auto* rt = label->GetGameObject().GetComponent<ui::RectTransform>();
    if (!rt) return;
    // Taken from the label once, before any shrinking; later fits start from it again, so a
    // shorter text can grow back.
    if (fullFontSize <= 0) fullFontSize = label->fontSize;
    const float width = rt->GetRect().width;
    label->fontSize = fullFontSize;
    while (label->fontSize > minFontSize && label->PreferredWidth() > width) --label->fontSize;
    fitted_ = label->GetText();
    hasFitted_ = true;
}

void ShrinkTextToFit::OnUpdate() {
    const ui::Text* label = text.Get();
    if (label && (!hasFitted_ || label->GetText() != fitted_)) Fit();
}

}  // namespace UI
