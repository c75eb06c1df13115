/*
 * Sets the overlay's message and switches its cancel button, keeping both values in fields as
 * well.
 */
#include "frontend/LoadingSpinnerWidget.h"

#include "core/localization/LocalizationService.h"
#include "platform/engine/GameObject.h"

void LoadingSpinnerWidget::SetText(const std::string& text) {
    auto* l = LocalizationService::Instance();
    // Without a localization service the key itself is shown.
    message = l ? l->Translate(text) : text;
    if (ui::Text* label = messageLabel.Get()) label->SetText(message);
}

void LoadingSpinnerWidget::SetCancelButtonActive(bool active) {
    cancelButtonActive = active;
    if (engine::GameObject* g = cancelMatchmakingButton.Get()) g->SetActive(active);
}
