/*
 * Shows one item with its price and runs the buyer's callback on confirmation. SetPopup copies the
 * request into the fields and has to run before OnOpen, which draws from them. Nothing is bought
 * here: the purchase itself is up to onBuyItem.
 */
#include "fishing/FishingBuyConfirmationPopup.h"

#include "core/CompositeFormat.h"
#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "fishing/FishShopItemEntry.h"
#include "fishing/FishingItemDisplay.h"
#include "platform/render/Sprite.h"

void FishingBuyConfirmationPopup::OnInit() {
    UIPopupOf::OnInit();
    engine::Transform& t = GetTransform();
    itemImage = fishingdisplay::Part<ui::Image>(t, "ItemImage");
    itemNameText = fishingdisplay::Part<ui::Text>(t, "ItemName");
    itemRarityText = fishingdisplay::Part<ui::Text>(t, "ItemRarity");
    itemPriceText = fishingdisplay::Part<ui::Text>(t, "PriceLabel");
    confirmButton = fishingdisplay::Part<ui::Button>(t, "ConfirmButton");
    confirmDisabled = fishingdisplay::NamedObject(t, "ConfirmDisabled");
    if (auto* b = confirmButton.Get()) {
        engine::Ref<FishingBuyConfirmationPopup> self(this);
        // The listener looks the popup up on each click and does nothing when the reference no
        // longer resolves.
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnConfirm();
        });
    }
}

void FishingBuyConfirmationPopup::SetPopup(const PopupFishingBuyEvent& e) {
    price = e.price;
    playerCredits = e.playerCredits;
    fishingItem = e.dataFishingItem;
    onBuyItem = e.onConfirm;
    onCancel = e.onCancel;
}

void FishingBuyConfirmationPopup::OnOpen() {
    UIPopupOf::OnOpen();
    Render();
}

void FishingBuyConfirmationPopup::Render() {
    const DataFishingItem* item = fishingItem.get();
    // Without an item there is nothing to offer, so the popup closes instead of showing empty
    // labels.
    if (!item) {
        Hide(false);
        return;
    }
    fishingdisplay::ShowItemPicture(itemImage.Get(), *item);
    fishingdisplay::SetText(itemNameText.Get(), fishingdisplay::ItemNameWithLimit(*item, FISH_LIMIT_FORMAT));
    fishingdisplay::SetText(itemRarityText.Get(), TranslateOrKey(EnumName(item->rarity)));
    fishingdisplay::SetText(itemPriceText.Get(), StringFormat(FishShopItemEntry::kCreditsFormat, price));
    // Exactly enough credits counts as enough: with 100 credits and a price of 100 the overlay
    // stays hidden, with 99 it shows.
    fishingdisplay::SetActive(confirmDisabled, playerCredits < price);
}

void FishingBuyConfirmationPopup::OnConfirm() {
    if (onBuyItem) onBuyItem();
    Hide(false);
}
