#include "meta/ShopBuyCurrencyPopup.h"

#include "meta/MetaLayout.h"

void ShopBuyCurrencyPopup::OnInit() {
    ShopBuyPopup<PopupBuyItemEvent>::OnInit();
    itemImage = metalayout::FindImage(GetTransform(), "ItemImage");
    quantityText = metalayout::FindText(GetTransform(), "QuantityLabel");
}

void ShopBuyCurrencyPopup::Render() {
    ShopBuyPopup<PopupBuyItemEvent>::Render();
    if (!quantityText) return;
    std::string s = AmountFormat();
    s.replace(s.find("{0}"), 3, std::to_string(Amount()));
    quantityText->SetText(s);
}
