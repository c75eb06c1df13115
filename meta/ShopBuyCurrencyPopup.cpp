/*
 * Draws the picture and amount of a currency offer, with both formats and the amount supplied by
 * the subclass and the SKU stored earlier by SetBuyPopup.
 */
#include "meta/ShopBuyCurrencyPopup.h"

#include "core/CompositeFormat.h"
#include "core/data/DataService.h"
#include "ui/Layout.h"
#include "meta/ShopPicture.h"

void ShopBuyCurrencyPopup::OnInit() {
    ShopBuyPopup<PopupBuyItemEvent>::OnInit();
    itemImage = layout::FindImage(GetTransform(), "ItemImage");
    quantityText = layout::FindText(GetTransform(), "QuantityLabel");
}

void ShopBuyCurrencyPopup::Render() {
    ShopBuyPopup<PopupBuyItemEvent>::Render();
    DataService* data = DataService::Instance();
    if (auto pack = data ? data->GetPackBySku(itemSku) : nullptr)
        shoppicture::Show(itemImage.Get(), StringFormat(PictureFormat(), pack->internalName));
    if (!quantityText) return;
    std::string s = AmountFormat();
    // AmountFormat must contain "{0}", because replace throws when find fails; an amount of 500
    // puts "500" there.
    s.replace(s.find("{0}"), 3, std::to_string(Amount()));
    quantityText->SetText(s);
}
