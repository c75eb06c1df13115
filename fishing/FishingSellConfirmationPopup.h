#pragma once
// Asks to confirm the sale of the chosen fish for their total.
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

class FishingSellConfirmationPopup : public UIPopupOf<PopupFishingSellEvent> {
public:
    engine::Ref<ui::Text> descriptionText;
    engine::Ref<ui::Button> confirmButton, cancelButton;
    std::function<void()> onSellItems;
    int itemsAmount = 0;
    int sellingAmount = 0;

    void OnInit() override;
    void SetPopup(const PopupFishingSellEvent& popupData) override;

protected:
    void OnOpen() override;
};
