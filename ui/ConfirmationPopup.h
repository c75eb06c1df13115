#pragma once
// Asks the player to confirm or cancel. Each answer runs exactly one callback: confirm runs the
// confirm callback; cancel, back or any other close runs the cancel callback once.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/PopupEvents.h"
#include "ui/UIPopup.h"

class ConfirmationPopup : public UIPopupOf<PopupConfirmationEvent> {
public:
    void SetPopup(const PopupConfirmationEvent& e) override;
    // Wired to the two buttons.
    void OnConfirmButton();
    void OnCancelButton();

    engine::Ref<ui::Text> titleText;
    engine::Ref<ui::Text> descriptionText;
    engine::Ref<ui::Text> confirmButtonText;
    engine::Ref<ui::Text> cancelButtonText;
    std::function<void()> OnConfirmAction;
    std::function<void()> OnCancelAction;

protected:
    void OnClose() override;

private:
    bool answered_ = false;
};
