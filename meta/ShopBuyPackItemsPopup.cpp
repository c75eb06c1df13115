/*
 * Lists a pack's items as cards in its buy popup. SetBuyPopup resolves the pack and its rewards
 * into apiShopItems, and Render draws the picture and name before RenderItems fills the cards.
 * Cards stay in itemsEntries between openings, and new ones are made when there are too few.
 */
#include "meta/ShopBuyPackItemsPopup.h"

#include "core/CompositeFormat.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "meta/ShopPicture.h"
#include "meta/ShopRewardCards.h"
#include "online/ShopService.h"
#include "platform/engine/Engine.h"

void ShopBuyPackItemsPopup::OnInit() {
    ShopBuyPopup<PopupBuyPackEvent>::OnInit();
    packImage = layout::FindImage(GetTransform(), "BundlePackImage");
    packNameText = layout::FindText(GetTransform(), "BundleLabel");
    if (!entriesParent)
        if (engine::GameObject* g = layout::FindObject(GetTransform(), "EntriesContent"))
            entriesParent = g->GetComponent<ui::RectTransform>();
}

void ShopBuyPackItemsPopup::SetBuyPopup(const PopupBuyPackEvent& e) {
    ShopService* shop = ShopService::Instance();
    apiShopPack = shop ? shop->GetPack(e.packId) : nullptr;
    // The SKU is tried when the id finds nothing.
    if (!apiShopPack && shop) apiShopPack = shop->GetPackBySku(e.packSku);
    apiShopItems.clear();
    if (!apiShopPack) return;
    for (const auto& reward : apiShopPack->rewards) {
        auto item = !reward.item_sku.empty() ? shop->GetItemBySku(reward.item_sku) : shop->GetItem(reward.item_id);
        if (item) apiShopItems.push_back(item);
    }
}

void ShopBuyPackItemsPopup::Render() {
    ShopBuyPopup<PopupBuyPackEvent>::Render();
    // Cancelling, rather than just hiding, also runs the raiser's cancel callback.
    if (!apiShopPack) {
        OnTriggerCancelPurchase();
        return;
    }
    DataService* data = DataService::Instance();
    if (auto pack = data ? data->GetPackBySku(apiShopPack->sku) : nullptr)
        shoppicture::Show(packImage.Get(), StringFormat("Textures/Shop/Packs/{0}", pack->internalName));
    if (packNameText) packNameText->SetText(TranslateDataName(apiShopPack->name));
    RenderItems();
}

// Counts cards used, not items visited. For items A, B and C where B is a colour variation, B is
// filled into the second card and skipped, then C is filled into that same card, so two cards
// show.
void ShopBuyPackItemsPopup::RenderItems() {
    size_t used = 0;
    for (const auto& item : apiShopItems) {
        if (used == itemsEntries.size()) {
            auto* card = GetEngine().Instantiate<ShopRewardItem>(
                kRewardItemEntry, entriesParent ? &entriesParent->GetTransform() : &GetTransform());
            if (!card) return;
            itemsEntries.emplace_back(card);
        }
        ShopRewardItem* card = itemsEntries[used].Get();
        if (!card) return;
        bool skip = false;
        shopcards::Fill(*card, *item, false, &skip);
        if (skip) continue;  // a colour variation gets no card
        card->Show(false);
        ++used;
    }
    // After a pack that used five cards, one that uses two hides cards 2 to 4 and keeps them for
    // later.
    for (size_t i = used; i < itemsEntries.size(); ++i)
        if (ShopRewardItem* card = itemsEntries[i].Get()) {
            card->MarkClean();
            card->Hide(true);
        }
}
