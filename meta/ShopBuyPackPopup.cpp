#include "meta/ShopBuyPackPopup.h"

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "meta/MetaLayout.h"

void ShopBuyPackPopup::OnInit() {
    ShopBuyPopup<PopupBuyPackEvent>::OnInit();
    packNameText = metalayout::FindText(GetTransform(), "PackLabel");
    packDescriptionText = metalayout::FindText(GetTransform(), "PackDescription");
    packImage = metalayout::FindImage(GetTransform(), "PackImage");
}

void ShopBuyPackPopup::Render() {
    ShopBuyPopup<PopupBuyPackEvent>::Render();
    DataService* data = DataService::Instance();
    auto pack = data ? data->GetPackBySku(packSku) : nullptr;
    if (!pack) return;
    if (packNameText) packNameText->SetText(pack->name);
    if (packDescriptionText) packDescriptionText->SetText(TranslateOrKey("shop_" + pack->name + "_description"));
}
