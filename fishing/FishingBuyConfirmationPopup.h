/*
 * Declares the purchase popup, which keeps its own copy of the request so that it can draw and
 * confirm after the event is gone.
 */
#pragma once
// Asks to confirm a fish shop purchase; the confirm overlay shows when the credits fall short.
#include <functional>
#include <memory>

#include "core/data/DataFishingItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

class FishingBuyConfirmationPopup : public UIPopupOf<PopupFishingBuyEvent> {
public:
    // Rich text on two lines: {0} stands on the first, and {1} follows an inline sprite in white
    // at size 18.
    static constexpr const char* FISH_LIMIT_FORMAT = "{0}\n<size=18><sprite=0><color=#FFFFFF> {1}</color></size>";

    engine::Ref<ui::Image> itemImage;
    engine::Ref<ui::Text> itemNameText, itemRarityText, itemPriceText;
    engine::Ref<ui::Button> confirmButton;
    engine::Ref<engine::GameObject> confirmDisabled;
    std::function<void()> onBuyItem, onCancel;
    // Shared ownership keeps the item's data alive for as long as the popup refers to it.
    std::shared_ptr<const DataFishingItem> fishingItem;
    int price = 0;
    int playerCredits = 0;

    void OnInit() override;
    void SetPopup(const PopupFishingBuyEvent& popupData) override;
    void Render();
    void OnConfirm();

protected:
    void OnOpen() override;
};
