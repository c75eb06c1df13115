/*
 * Takes a request's amounts and sale callback in SetPopup and turns the amounts into text in
 * OnOpen, so the request has to be set before the popup opens. Confirming runs the callback and
 * then hides the popup; cancelling only hides it.
 */
#include "fishing/FishingSellConfirmationPopup.h"

#include "core/localization/LocalizationService.h"
#include "fishing/FishingItemDisplay.h"

void FishingSellConfirmationPopup::OnInit() {
    UIPopupOf::OnInit();
    engine::Transform& t = GetTransform();
    descriptionText = fishingdisplay::Part<ui::Text>(t, "DescriptionLabel");
    confirmButton = fishingdisplay::Part<ui::Button>(t, "ConfirmButton");
    cancelButton = fishingdisplay::Part<ui::Button>(t, "CancelButton");
    engine::Ref<FishingSellConfirmationPopup> self(this);
    if (auto* b = confirmButton.Get())
        b->onClick.AddListener([self] {
            auto* p = self.Get();
            if (!p) return;
            // An empty callback is skipped, because calling an empty std::function throws; the
            // popup still closes.
            if (p->onSellItems) p->onSellItems();
            p->Hide(false);
        });
    if (auto* b = cancelButton.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->Hide(false);
        });
}

void FishingSellConfirmationPopup::SetPopup(const PopupFishingSellEvent& e) {
    itemsAmount = e.itemsAmount;
    sellingAmount = e.sellingAmount;
    onSellItems = e.onSellItems;
}

void FishingSellConfirmationPopup::OnOpen() {
    UIPopupOf::OnOpen();
    // The arguments fill the translation's placeholders by position: item count first, total
    // second.
    fishingdisplay::SetText(descriptionText.Get(),
                            TranslateOrKey("fishing_fish_shop_sell_items_confirmation", itemsAmount, sellingAmount));
}
