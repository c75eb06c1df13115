#pragma once
// The loading overlay: a translated message and an optional cancel button.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"

class LoadingSpinnerWidget : public UIWidget {
public:
    // Shows the translation of a localization key.
    void SetText(const std::string& text);
    void SetCancelButtonActive(bool active);

    engine::Ref<ui::Text> messageLabel;
    engine::Ref<engine::GameObject> cancelMatchmakingButton;
    // The message last set, translated.
    std::string message;
    bool cancelButtonActive = true;
};
