/*
 * Draws shop cards for offers priced in dollars and takes a pressed offer through to its purchase.
 * Each Render hands RenderOffers two callbacks: one picks the card for an offer or returns null,
 * the other fills that card. A press calls TakePending with itemToPurchase as the pending slot and
 * then raises a buy popup event; OnPurchaseItem later buys the offer held in that field. For items
 * and packs the popup carries the sku of the item or pack, while the purchase uses the offer's own
 * sku.
 */
#include "meta/ShopItemSections.h"

#include "core/CompositeFormat.h"
#include "meta/ShopSectionCreditsEntry.h"
#include "meta/ShopSectionPackEntry.h"
#include "meta/ShopSectionSuitEntry.h"
#include "online/IapService.h"
#include "online/ShopService.h"

namespace {

ShopEntryPriceData DollarPrice(const ApiShopIap& offer) {
    return {offer.cost_dollars, offer.undiscounted_cost_dollars, CurrencyType::Dollar};
}

}  // namespace

// Needs a login, a pending offer and the purchase service, and returns without starting anything
// when one is lacking. The pending offer is not cleared here but in OnSuccesItemBought and
// OnBoughtError, once an answer arrives.
void ShopSectionIAP::OnPurchaseItem() {
    if (!RequireLogin() || !itemToPurchase) return;
    IapService* iap = IapService::Instance();
    if (!iap) return;
    // The callbacks may outlive this section, so they hold a Ref and do nothing once it yields
    // null.
    engine::Ref<ShopSectionIAP> self(this);
    iap->PurchaseProduct(
        itemToPurchase->sku,
        [self](const ApiBuyResponse& r) {
            if (auto* s = self.Get()) s->OnSuccesItemBought(r);
        },
        [self](const std::string& m) {
            if (auto* s = self.Get()) s->OnBoughtError(m);
        });
}

void ShopSectionIAP::RenderItemOffers(const char* objectName) {
    // Shared by both callbacks: the first finds the offer's item, the second reads it to fill the
    // card. This depends on each card being filled before the next offer is looked up.
    std::shared_ptr<ApiShopItem> item;
    RenderOffers(
        apiShopIaps, true,
        [&](const ApiShopIap& offer, size_t i, size_t pos) -> ShopSectionEntry* {
            item = offer.rewards.empty() ? nullptr : ItemOf(offer.rewards, true);
            return item ? ItemEntryAt(pos, item->category, NameAt(objectName, i)) : nullptr;
        },
        [&](const ApiShopIap& offer, ShopSectionEntry& entry) {
            entry.SetPriceData(DollarPrice(offer));
            entry.SetSku(item->sku);
            entry.SetRarity(item->rarity);
            entry.SetVisualOverrideData(GetVisualOverrideDataBySku(item->sku));
        });
}

// Takes sku and popup type from the catalogue item but the price from the offer. An offer without
// a reward or item opens no popup, just as RenderItemOffers gives it no card.
void ShopSectionIAP::PressItemOffer(int index) {
    auto offer = TakePending(apiShopIaps, index, itemToPurchase);
    if (!offer || offer->rewards.empty()) return;
    auto item = ItemOf(offer->rewards, false);
    if (!item) return;
    PopupBuyItemEvent e;
    e.popupType = PopupFor(item->category);
    e.itemSku = item->sku;
    e.priceData = DollarPrice(*offer);
    RaiseBuy(e);
}

void ShopSectionIAPSuits::Render() {
    RenderOffers(
        apiShopIaps, true,
        [&](const ApiShopIap&, size_t i, size_t pos) {
            return EntryAt<ShopSectionSuitEntry>(pos, NameAt("IAP_ITEM<{0}>", i), ShopSectionSuitEntry::kSlot);
        },
        [](const ApiShopIap& offer, ShopSectionEntry& entry) {
            // The rarity is fixed here rather than read from a catalogue item; OnEntryPressed
            // sends the same word to the popup, so change the two together.
            entry.SetRarity("Legendary");
            entry.SetSku(offer.sku);
            entry.SetPriceData(DollarPrice(offer));
            if (auto* suit = dynamic_cast<ShopSectionSuitEntry*>(&entry)) {
                suit->SetSuitName(offer.name);
                suit->SetSuitRewards(offer.rewards);
            }
        });
}

void ShopSectionIAPSuits::OnEntryPressed(int index) {
    auto offer = TakePending(apiShopIaps, index, itemToPurchase);
    if (!offer) return;
    PopupBuySuitEvent e;
    e.popupType = PopupType::PackSuitConfirmation;
    e.suitSku = offer->sku;
    e.rarity = "Legendary";
    e.rewards = offer->rewards;
    e.priceData = DollarPrice(*offer);
    RaiseBuy(e);
}

void ShopSectionIAPPacks::Render() {
    RenderOffers(
        apiShopIaps, true,
        [&](const ApiShopIap& offer, size_t i, size_t pos) -> ShopSectionEntry* {
            return offer.rewards.empty() ? nullptr : EntryAt<ShopSectionPackEntry>(pos, NameAt("Pack<{0}>", i));
        },
        [](const ApiShopIap& offer, ShopSectionEntry& entry) {
            // front() relies on the first callback having returned null for an offer without
            // rewards.
            entry.SetSku(offer.rewards.front().packSku);
            // A price of 0 or less counts as free: 0 marks the card free, 1.99 does not.
            if (auto* pack = dynamic_cast<ShopSectionPackEntry*>(&entry)) pack->SetIsFree(offer.cost_dollars <= 0);
            entry.SetPriceData(DollarPrice(offer));
        });
}

void ShopSectionIAPPacks::OnEntryPressed(int index) {
    auto offer = TakePending(apiShopIaps, index, itemToPurchase);
    if (!offer || offer->rewards.empty()) return;
    ShopService* shop = ShopService::Instance();
    if (!shop) return;
    const ApiUserReward& reward = offer->rewards.front();
    // The id is tried first, then the sku. The popup gets both values from the pack that was
    // found, not from the reward.
    auto pack = shop->GetPack(reward.packId);
    if (!pack) pack = shop->GetPackBySku(reward.packSku);
    if (!pack) return;
    PopupBuyPackEvent e;
    e.popupType = PopupType::PackItemsBuyConfirmation;
    e.packSku = pack->sku;
    e.packId = pack->id;
    e.priceData = DollarPrice(*offer);
    RaiseBuy(e);
}

void ShopSectionGems::Render() {
    RenderCurrencyOffers<ShopSectionCreditsEntry>(apiShopIaps, "GemPack<{0}>", [](const ApiShopIap& offer) {
        // Passes -1 in place of the offer's undiscounted price: 1.99 with an undiscounted 5.0
        // still gives (1.99, -1, Dollar). The popup price in OnEntryPressed is built the same way,
        // so keep them equal.
        return std::optional<ShopEntryPriceData>(ShopEntryPriceData(offer.cost_dollars, -1, CurrencyType::Dollar));
    });
}

void ShopSectionGems::OnEntryPressed(int index) {
    auto offer = TakePending(apiShopIaps, index, itemToPurchase);
    if (!offer) return;
    PopupBuyItemEvent e;
    e.popupType = PopupType::GemsBuyConfirmation;
    e.itemSku = offer->sku;
    e.priceData = ShopEntryPriceData(offer->cost_dollars, -1, CurrencyType::Dollar);
    RaiseBuy(e);
}

void ShopSectionThanksgiving::Render() {
    std::shared_ptr<ApiShopItem> item;
    RenderOffers(
        apiShopIaps, true,
        [&](const ApiShopIap& offer, size_t i, size_t pos) -> ShopSectionEntry* {
            const std::string name = NameAt("IAP_ITEM<{0}>", i);
            // Clears the item left by the previous offer. The second callback recognises the
            // bundle by a null item, so a leftover would make it fill the suit card with that
            // item's data.
            item = nullptr;
            if (offer.sku == BUNDLE_SKU) return EntryAt<ShopSectionSuitEntry>(pos, name, ShopSectionSuitEntry::kSlot);
            item = offer.rewards.empty() ? nullptr : ItemOf(offer.rewards, true);
            return item ? ItemEntryAt(pos, item->category, name) : nullptr;
        },
        [&](const ApiShopIap& offer, ShopSectionEntry& entry) {
            entry.SetPriceData(DollarPrice(offer));
            if (!item) {
                auto* suit = dynamic_cast<ShopSectionSuitEntry*>(&entry);
                if (!suit) return;
                suit->SetSku(offer.sku);
                suit->SetSuitRewards(offer.rewards);
                return;
            }
            entry.SetSku(item->sku);
            entry.SetRarity(item->rarity);
            entry.SetVisualOverrideData(GetVisualOverrideDataBySku(item->sku));
        });
}

void ShopSectionThanksgiving::OnEntryPressed(int index) {
    auto offer = TakePending(apiShopIaps, index, itemToPurchase);
    if (!offer) return;
    if (offer->sku == BUNDLE_SKU) {
        PopupBuySuitEvent e;
        e.popupType = PopupType::PackSuitConfirmation;
        e.rewards = offer->rewards;
        e.priceData = DollarPrice(*offer);
        RaiseBuy(e);
        return;
    }
    // Repeats the TakePending call with the same index, list and pending slot, then makes the
    // reward and item checks itself.
    PressItemOffer(index);
}
