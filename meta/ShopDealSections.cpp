/*
 * Draws the shop's deal, gold and pack sections and carries a press on an offer through to its
 * purchase. Render turns offers into entries; OnEntryPressed keeps the chosen offer in
 * itemToPurchase and raises a buy popup; OnPurchaseItem sends that offer's id to the backend. The
 * answer comes back through OnSuccesItemBought or OnBoughtError. The order matters, since
 * OnPurchaseItem does nothing without a pending offer.
 */
#include "meta/ShopDealSections.h"

#include "core/CompositeFormat.h"
#include "meta/ShopSectionCoinsEntry.h"
#include "meta/ShopSectionPackEntry.h"

namespace {

// The backend purchase of a section's pending offer; its answer comes back to the section.
template <class Call>
void BuyFromBackend(ShopSection* section, Call call) {
    ApiService* api = ApiService::Instance();
    if (!api) return;
    // The answer may arrive after the section is gone, so both callbacks hold a Ref and check it
    // before use.
    engine::Ref<ShopSection> self(section);
    call(
        *api,
        [self](const ApiBuyResponse& r) {
            if (ShopSection* s = self.Get()) s->OnSuccesItemBought(r);
        },
        [self](const ApiError& e) {
            if (ShopSection* s = self.Get()) s->OnBoughtError(e.message);
        });
}

// Coins first, else gems, each with the old price given; none without either.
std::optional<ShopEntryPriceData> CoinsOrGems(int32_t coins, float oldCoins, int32_t gems, float oldGems) {
    // An offer priced at 500 coins and 20 gems is shown as 500 gold; the gems count only when the
    // coin price is zero or less.
    if (coins > 0) return ShopEntryPriceData(static_cast<float>(coins), oldCoins, CurrencyType::Gold);
    if (gems > 0) return ShopEntryPriceData(static_cast<float>(gems), oldGems, CurrencyType::Gem);
    return std::nullopt;
}

}  // namespace

template <class Deal>
void ShopSectionItemDeals<Deal>::Render() {
    // Shared by the two callbacks: the first stores the item, the second reads it. This needs
    // RenderOffers to fill an entry straight after making it, and not to fill one for a null
    // entry.
    std::shared_ptr<ApiShopItem> item;
    this->RenderOffers(
        deals, RefreshesRow(),
        [&](const Deal& deal, size_t i, size_t pos) -> ShopSectionEntry* {
            item = deal.rewards.empty() ? nullptr : ItemOf(deal.rewards, true);
            return item ? this->ItemEntryAt(pos, item->category, NameAt("TimedDeal<{0}>", i)) : nullptr;
        },
        [&](const Deal& deal, ShopSectionEntry& entry) {
            const std::optional<ApiDate> expiry = Expiry(deal);
            // Set even without an expiry, so an entry drawn before for another offer does not keep
            // the old date.
            entry.SetExpireDate(expiry ? expiry->date : std::string());
            if (auto price = RenderPrice(deal)) entry.SetPriceData(*price);
            entry.SetSku(item->sku);
            entry.SetRarity(item->rarity);
            entry.SetVisualOverrideData(this->GetVisualOverrideDataBySku(item->sku));
        });
}

template <class Deal>
void ShopSectionItemDeals<Deal>::OnEntryPressed(int index) {
    auto deal = TakePending(deals, index, itemToPurchase);
    if (!deal || deal->rewards.empty()) return;
    auto item = ItemOf(deal->rewards, false);
    if (!item) return;
    // The popup is given the item's SKU, not the deal's; the deal itself waits in itemToPurchase
    // for OnPurchaseItem.
    PopupBuyItemEvent e;
    e.popupType = PopupFor(item->category);
    e.itemSku = item->sku;
    if (auto expiry = Expiry(*deal)) e.expires = *expiry;
    e.priceData = PressPrice(*deal);
    this->RaiseBuy(e);
}

template <class Deal>
void ShopSectionItemDeals<Deal>::OnPurchaseItem() {
    if (!this->RequireLogin() || !itemToPurchase) return;
    const int32_t id = itemToPurchase->id;
    // Capturing id by reference works because BuyFromBackend runs this lambda before it returns;
    // only the ok and error callbacks live on.
    BuyFromBackend(this, [&](ApiService& api, auto ok, auto error) { Buy(api, id, ok, error); });
}

template <class Deal>
void ShopSectionItemDeals<Deal>::OnSuccesItemBought(const ApiBuyResponse& response) {
    // The pending deal is cleared in a callback, which leaves the moment to TakeDealRewards.
    TakeDealRewards(response, [this] { itemToPurchase.reset(); });
}

// The member bodies are defined here and not in the header, so other sources can link only to the
// deal types instantiated below; a new deal type needs its own line.
template class ShopSectionItemDeals<ApiShopTimedDeal>;
template class ShopSectionItemDeals<ApiShopUserDeal>;

std::optional<ShopEntryPriceData> TimedDealPrice(const ApiShopTimedDeal& deal) {
    return CoinsOrGems(deal.cost_coins, static_cast<float>(deal.undiscounted_cost_coins), deal.cost_gems,
                       static_cast<float>(deal.undiscounted_cost_gems));
}

ShopEntryPriceData ShopSectionTimedDeals::PriceOf(const ApiShopTimedDeal& deal) {
    // A plain value must be returned, so a deal with neither price gets CurrencyType::None.
    return TimedDealPrice(deal).value_or(ShopEntryPriceData(-1, -1, CurrencyType::None));
}

void ShopSectionTimedDeals::Buy(ApiService& api, int32_t id, ApiService::OnSuccess<ApiBuyResponse> ok,
                                ApiService::OnError error) {
    api.BuyTimedDeal(id, 1, std::move(ok), std::move(error));
}

std::optional<ShopEntryPriceData> ShopSectionUserDeals::RenderPrice(const ApiShopUserDeal& d) const {
    return CoinsOrGems(d.cost_coins, -1, d.cost_gems, -1);
}

void ShopSectionUserDeals::Buy(ApiService& api, int32_t id, ApiService::OnSuccess<ApiBuyResponse> ok,
                               ApiService::OnError error) {
    api.BuyUserDeal(id, 1, std::move(ok), std::move(error));
}

std::optional<ShopEntryPriceData> ShopSectionGold::PriceOf(const ApiShopDeal& deal) {
    return CoinsOrGems(deal.cost_coins, -1, deal.cost_gems, -1);
}

void ShopSectionGold::Render() { RenderCurrencyOffers<ShopSectionCoinsEntry>(apiShopDeals, "GoldPack<{0}>", PriceOf); }

void ShopSectionGold::OnEntryPressed(int index) {
    auto deal = TakePending(apiShopDeals, index, itemToPurchase);
    if (!deal) return;
    PopupBuyItemEvent e;
    e.popupType = PopupType::GoldBuyConfirmation;
    e.itemSku = deal->sku;
    // The popup event gets a price even when the deal has none: zero with CurrencyType::None.
    e.priceData = PriceOf(*deal).value_or(ShopEntryPriceData(0, 0, CurrencyType::None));
    RaiseBuy(e);
}

void ShopSectionGold::OnPurchaseItem() {
    if (!RequireLogin() || !itemToPurchase) return;
    const int32_t id = itemToPurchase->id;
    BuyFromBackend(this, [&](ApiService& api, auto ok, auto error) { api.BuyDeal(id, 1, ok, error); });
}

void ShopSectionGold::OnSuccesItemBought(const ApiBuyResponse& response) {
    TakeDealRewards(response, [this] { itemToPurchase.reset(); });
}

ShopEntryPriceData ShopSectionPacks::PriceOf(const ApiShopPack& pack) {
    return CoinsOrGems(pack.cost_coins, -1, pack.cost_gems, -1).value_or(ShopEntryPriceData(0, 0, CurrencyType::None));
}

void ShopSectionPacks::Render() {
    RenderOffers(
        apiShopPacks, true,
        [&](const ApiShopPack&, size_t i, size_t pos) {
            return EntryAt<ShopSectionPackEntry>(pos, NameAt("Pack<{0}>", i));
        },
        [](const ApiShopPack& pack, ShopSectionEntry& entry) {
            entry.SetSku(pack.sku);
            // Free means that neither cost is above zero, the same case in which PriceOf falls
            // back to zero with CurrencyType::None.
            if (auto* card = dynamic_cast<ShopSectionPackEntry*>(&entry))
                card->SetIsFree(pack.cost_coins <= 0 && pack.cost_gems <= 0);
            entry.SetPriceData(PriceOf(pack));
        });
}

void ShopSectionPacks::OnEntryPressed(int index) {
    auto pack = TakePending(apiShopPacks, index, itemToPurchase);
    if (!pack) return;
    PopupBuyPackEvent e;
    e.popupType = PopupType::PackBuyConfirmation;
    // Both keys are sent because the pack popups differ: ShopBuyPackPopup looks up by SKU, while
    // ShopBuyPackItemsPopup tries the id first.
    e.packSku = pack->sku;
    e.packId = pack->id;
    e.priceData = PriceOf(*pack);
    RaiseBuy(e);
}

void ShopSectionPacks::OnPurchaseItem() {
    // The price is not looked at here, so a free pack needs a login and goes through the same
    // BuyPack call as a paid one.
    if (!RequireLogin() || !itemToPurchase) return;
    const int32_t id = itemToPurchase->id;
    BuyFromBackend(this, [&](ApiService& api, auto ok, auto error) { api.BuyPack(id, 1, ok, error); });
}
