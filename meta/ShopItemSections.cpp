#include "meta/ShopItemSections.h"

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "meta/ShopSectionPackEntry.h"
#include "meta/ShopSectionSuitEntry.h"
#include "online/ApiService.h"
#include "online/IapService.h"
#include "online/ShopService.h"
#include "online/UserService.h"

namespace {

std::shared_ptr<ApiShopItem> FirstItem(const std::vector<ApiUserReward>& rewards) {
    ShopService* shop = ShopService::Instance();
    if (!shop || rewards.empty()) return nullptr;
    return shop->GetItemBySku(rewards.front().itemSku);
}

PopupType PopupFor(const std::string& category) {
    if (category == "Pet") return PopupType::PetBuyConfirmation;
    if (category == "Dance") return PopupType::EmoteBuyConfirmation;
    return PopupType::CosmeticBuyConfirmation;
}

bool Supported(const std::string& category) {
    return category == "Cosmetic" || category == "Pet" || category == "Dance";
}

ShopEntryPriceData DollarPrice(const ApiShopIap& offer) {
    return {offer.cost_dollars, offer.undiscounted_cost_dollars, CurrencyType::Dollar};
}

// A press on the card reports its position to the section.
template <class Section>
void BindPress(ShopSectionEntry* entry, Section* section) {
    engine::Ref<Section> self(section);
    entry->SetEntryPressedCallback([self](int index) {
        if (Section* s = self.Get()) s->OnEntryPressed(index);
    });
}

// Fills the card of offer i with its item; false when the offer has no supported item.
template <class Section>
bool Fill(ShopSectionEntry* entry, const ApiShopItem& item, int i, bool canPurchase, Section* section) {
    if (!entry) return false;
    entry->GetGameObject().SetActive(true);
    entry->SetIndex(i);
    entry->canPurchase = canPurchase;
    entry->sku = item.sku;
    entry->rarity = item.rarity;
    entry->category = item.category;
    BindPress(entry, section);
    entry->MarkDirty(ShopSectionEntryFlags::Data);
    return true;
}

}  // namespace

void ShopSectionIAPItems::Render() {
    ShopSection::Render();
    size_t shown = 0;
    for (size_t i = 0; i < apiShopIaps.size(); ++i) {
        const auto& iap = apiShopIaps[i];
        auto item = iap ? FirstItem(iap->rewards) : nullptr;
        if (!item || !Supported(item->category)) continue;
        ShopSectionEntry* entry = EntryAt(shown, "IAP_ITEM<" + iap->sku + ">");
        if (!Fill(entry, *item, static_cast<int>(i), iap->can_purchase, this)) continue;
        entry->SetPriceData(DollarPrice(*iap));
        entry->visualOverrideData = GetVisualOverrideDataBySku(item->sku);
        ++shown;
    }
    HideEntriesFrom(shown);
    RefreshLayout();
}

std::shared_ptr<ApiShopIap> ShopSectionIAP::TakeOffer(int index) {
    if (index < 0 || static_cast<size_t>(index) >= apiShopIaps.size()) return nullptr;
    itemToPurchase = apiShopIaps[static_cast<size_t>(index)];
    return itemToPurchase;
}

template <class E>
void ShopSectionIAP::Raise(E& e) {
    engine::Ref<ShopSectionIAP> self(this);
    e.onPurchase = [self] {
        if (auto* s = self.Get()) s->OnPurchaseItem();
    };
    e.onCancel = [self] {
        if (auto* s = self.Get()) s->OnCancelPurchase();
    };
    RaiseEvent(e);
}

void ShopSectionIAPItems::OnEntryPressed(int index) {
    auto offer = TakeOffer(index);
    if (!offer || offer->rewards.empty()) return;
    auto item = FirstItem(offer->rewards);
    if (!item) return;
    PopupBuyItemEvent e;
    e.popupType = PopupFor(item->category);
    e.itemSku = item->sku;
    e.priceData = DollarPrice(*offer);
    Raise(e);
}

void ShopSectionIAP::OnPurchaseItem() {
    if (!RequireLogin() || !itemToPurchase) return;
    IapService* iap = IapService::Instance();
    if (!iap) return;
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

template <class Entry, class Fill>
void ShopSectionIAP::RenderOffers(const char* objectName, const char* slotTemplate, bool needsRewards, Fill fill) {
    ShopSection::Render();
    for (size_t i = 0; i < apiShopIaps.size(); ++i) {
        const auto& offer = apiShopIaps[i];
        if (!offer || (needsRewards && offer->rewards.empty())) continue;
        auto* entry = EntryAt<Entry>(i, StringFormat(objectName, static_cast<int>(i)), slotTemplate);
        if (!entry) continue;
        entry->GetGameObject().SetActive(true);
        entry->SetIndex(static_cast<int>(i));
        entry->canPurchase = offer->can_purchase;
        entry->SetPriceData(DollarPrice(*offer));
        BindPress(entry, this);
        entry->visualOverrideData.reset();
        fill(*offer, *entry);
        entry->MarkDirty(ShopSectionEntryFlags::Data);
    }
    HideEntriesFrom(apiShopIaps.size());
    RefreshLayout();
}

void ShopSectionIAPSuits::Render() {
    RenderOffers<ShopSectionSuitEntry>("IAP_ITEM<{0}>", ShopSectionSuitEntry::kSlot, false,
                                       [](const ApiShopIap& offer, ShopSectionSuitEntry& entry) {
                                           entry.rarity = "Legendary";
                                           entry.SetSuitName(offer.name);
                                           entry.sku = offer.sku;
                                           entry.SetSuitRewards(offer.rewards);
                                       });
}

void ShopSectionIAPSuits::OnEntryPressed(int index) {
    auto offer = TakeOffer(index);
    if (!offer) return;
    PopupBuySuitEvent e;
    e.popupType = PopupType::PackSuitConfirmation;
    e.suitSku = offer->sku;
    e.rarity = "Legendary";
    e.rewards = offer->rewards;
    e.priceData = DollarPrice(*offer);
    Raise(e);
}

void ShopSectionIAPPacks::Render() {
    RenderOffers<ShopSectionPackEntry>("Pack<{0}>", nullptr, true, [](const ApiShopIap& offer, ShopSectionPackEntry& entry) {
        entry.sku = offer.rewards.front().packSku;
        entry.SetIsFree(offer.cost_dollars <= 0);
    });
}

void ShopSectionIAPPacks::OnEntryPressed(int index) {
    auto offer = TakeOffer(index);
    if (!offer || offer->rewards.empty()) return;
    ShopService* shop = ShopService::Instance();
    if (!shop) return;
    const ApiUserReward& reward = offer->rewards.front();
    auto pack = shop->GetPack(reward.packId);
    if (!pack) pack = shop->GetPackBySku(reward.packSku);
    if (!pack) return;
    PopupBuyPackEvent e;
    e.popupType = PopupType::PackItemsBuyConfirmation;
    e.packSku = pack->sku;
    e.packId = pack->id;
    e.priceData = DollarPrice(*offer);
    Raise(e);
}

ShopEntryPriceData ShopSectionTimedDeals::PriceOf(const ApiShopTimedDeal& deal) {
    if (deal.cost_coins >= 1)
        return {static_cast<float>(deal.cost_coins), static_cast<float>(deal.undiscounted_cost_coins), CurrencyType::Gold};
    if (deal.cost_gems >= 1)
        return {static_cast<float>(deal.cost_gems), static_cast<float>(deal.undiscounted_cost_gems), CurrencyType::Gem};
    return {-1, -1, CurrencyType::None};
}

void ShopSectionTimedDeals::Render() {
    ShopSection::Render();
    size_t shown = 0;
    for (size_t i = 0; i < apiShopTimedDeals.size(); ++i) {
        const auto& deal = apiShopTimedDeals[i];
        auto item = deal ? FirstItem(deal->rewards) : nullptr;
        if (!item || !Supported(item->category)) continue;
        ShopSectionEntry* entry = EntryAt(shown, "TimedDeal<" + deal->sku + ">");
        if (!Fill(entry, *item, static_cast<int>(i), deal->can_purchase, this)) continue;
        entry->SetExpireDate(deal->expires ? deal->expires->date : std::string());
        entry->SetPriceData(PriceOf(*deal));
        entry->visualOverrideData = GetVisualOverrideDataBySku(item->sku);
        ++shown;
    }
    HideEntriesFrom(shown);
    RefreshLayout();
}

void ShopSectionTimedDeals::OnEntryPressed(int index) {
    if (index < 0 || static_cast<size_t>(index) >= apiShopTimedDeals.size()) return;
    itemToPurchase = apiShopTimedDeals[static_cast<size_t>(index)];
    if (!itemToPurchase || itemToPurchase->rewards.empty()) return;
    auto item = FirstItem(itemToPurchase->rewards);
    if (!item) return;
    PopupBuyItemEvent e;
    e.popupType = PopupFor(item->category);
    e.itemSku = item->sku;
    if (itemToPurchase->expires) e.expires = *itemToPurchase->expires;
    e.priceData = PriceOf(*itemToPurchase);
    engine::Ref<ShopSectionTimedDeals> self(this);
    e.onPurchase = [self] {
        if (auto* s = self.Get()) s->OnPurchaseItem();
    };
    e.onCancel = [self] {
        if (auto* s = self.Get()) s->OnCancelPurchase();
    };
    RaiseEvent(e);
}

void ShopSectionTimedDeals::OnPurchaseItem() {
    if (!RequireLogin() || !itemToPurchase) return;
    ApiService* api = ApiService::Instance();
    if (!api) return;
    engine::Ref<ShopSectionTimedDeals> self(this);
    api->BuyTimedDeal(
        itemToPurchase->id, 1,
        [self](const ApiBuyResponse& r) {
            if (auto* s = self.Get()) s->OnSuccesItemBought(r);
        },
        [self](const ApiError& e) {
            if (auto* s = self.Get()) s->OnBoughtError(e.message);
        });
}

void ShopSectionTimedDeals::OnSuccesItemBought(const ApiBuyResponse& response) {
    if (response.rewards.empty()) return;
    if (response.user)
        if (UserService* users = UserService::Instance()) users->SetUser(*response.user, true);
    itemToPurchase.reset();
    ShowRewardsEvent e;
    e.popupType = PopupType::ShowRewards;
    e.rewardsToShow = response.rewards;
    RaiseEvent(e);
}
