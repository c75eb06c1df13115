/*
 * Draws a pack's picture, name and description from the game data, found by the SKU that
 * SetBuyPopup stored. Render runs on opening, so SetBuyPopup has to come first, and it also turns
 * a flipped card back to its front.
 */
#include "meta/ShopBuyPackPopup.h"

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "core/CompositeFormat.h"
#include "ui/Layout.h"
#include "meta/ShopPicture.h"

void ShopBuyPackPopup::OnInit() {
    ShopBuyPopup<PopupBuyPackEvent>::OnInit();
    packNameText = layout::FindText(GetTransform(), "PackLabel");
    packDescriptionText = layout::FindText(GetTransform(), "PackDescription");
    packImage = layout::FindImage(GetTransform(), "PackImage");
    if (engine::Transform* card = GetTransform().FindBreadthFirst("Popup"))
        flipObject = card->GetGameObject().GetComponent<FlipObject>();
}

void ShopBuyPackPopup::Render() {
    ShopBuyPopup<PopupBuyPackEvent>::Render();
    DataService* data = DataService::Instance();
    auto pack = data ? data->GetPackBySku(packSku) : nullptr;
    if (!pack) return;
    // A new pack opens on its front face.
    if (FlipObject* flip = flipObject.Get(); flip && flip->IsFlipped()) flip->FlipContainer();
    shoppicture::Show(packImage.Get(), StringFormat("Textures/Shop/Packs/{0}", pack->internalName));
    if (packNameText) packNameText->SetText(TranslateDataName(pack->name));
    // The key is built from the pack's raw name: "starter" gives "shop_starter_description".
    if (packDescriptionText) packDescriptionText->SetText(TranslateOrKey("shop_" + pack->name + "_description"));
}
