/*
 * Shows a suit's items in one of two card holders, for two or three parts. SetBuyPopup collects
 * the catalogue items behind the request's rewards, and Render chooses the holder by how many it
 * found. The cards already sit in the holders, so they are refilled rather than created.
 */
#include "meta/ShopBuySuitPopup.h"

#include <vector>

#include "core/CompositeFormat.h"
#include "core/data/DataService.h"
#include "ui/Layout.h"
#include "meta/ShopPicture.h"
#include "meta/ShopRewardCards.h"
#include "online/ShopService.h"
#include "platform/engine/GameObject.h"

namespace {
// Null when the named object is absent and also when it has no UIComponent.
UIComponent* Holder(engine::Transform& root, const char* name) {
    engine::GameObject* g = layout::FindObject(root, name);
    return g ? g->GetComponent<UIComponent>() : nullptr;
}
}  // namespace

void ShopBuySuitPopup::OnInit() {
    ShopBuyPopup<PopupBuySuitEvent>::OnInit();
    backgroundImage = layout::FindImage(GetTransform(), "PopupBackground");
    suit3Parts = Holder(GetTransform(), "Suit3Parts");
    suit2Parts = Holder(GetTransform(), "Suit2Parts");
    suitImage = layout::FindImage(GetTransform(), "SuitImage");
}

void ShopBuySuitPopup::SetBuyPopup(const PopupBuySuitEvent& e) {
    suitSku = e.suitSku;
    suitRairty = e.rarity;
    apiShopItems.clear();
    ShopService* shop = ShopService::Instance();
    if (!shop) return;
    for (const auto& reward : e.rewards)
        if (auto item = shop->GetItemBySku(reward.itemSku)) apiShopItems.push_back(item);
}

void ShopBuySuitPopup::Render() {
    ShopBuyPopup<PopupBuySuitEvent>::Render();
    if (DataService* data = DataService::Instance())
        if (backgroundImage) backgroundImage->color = data->GetColorByRarity(suitRairty);
    // Both are hidden first, so the holder of an earlier suit does not stay beside the new one.
    if (suit3Parts) suit3Parts->Hide(false);
    if (suit2Parts) suit2Parts->Hide(false);
    if (shoppicture::Show(suitImage.Get(), StringFormat("Textures/Shop/Suits/{0}", suitSku)))
        suitImage->color = engine::Color::White();  // drawn as it is, over the faint stand-in
    // The count is of items found, not of rewards: three rewards with one SKU missing from the
    // catalogue use the two-part holder. Any count but 2 or 3 shows no cards.
    UIComponent* holder = apiShopItems.size() == 3   ? suit3Parts.Get()
                          : apiShopItems.size() == 2 ? suit2Parts.Get()
                                                     : nullptr;
    if (!holder) return;
    holder->Show(false);
    // Cards hidden by an earlier suit come back.
    std::vector<ShopRewardItem*> cards = holder->GetGameObject().GetComponentsInChildren<ShopRewardItem>(true);
    // Cards pair with items by index, and a holder with more cards than items hides the rest.
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i < apiShopItems.size()) {
            shopcards::Fill(*cards[i], *apiShopItems[i], true, nullptr);
            cards[i]->Show(false);
        } else {
            cards[i]->MarkClean();
            cards[i]->Hide(true);
        }
    }
}
