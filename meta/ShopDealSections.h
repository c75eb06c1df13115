#pragma once
// The shop sections bought from the backend with coins or gems: deals of catalogue items (timed,
// daily and per-user deals), coin deals and packs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/ShopSection.h"
#include "online/ApiService.h"
#include "online/records/ApiShopDeal.h"
#include "online/records/ApiShopPack.h"
#include "online/records/ApiShopTimedDeal.h"
#include "online/records/ApiShopUserDeal.h"

// Deals of one catalogue item each, shown as item cards with a countdown; a bought deal stores the
// user and shows its rewards.
template <class Deal>
class ShopSectionItemDeals : public ShopSection {
public:
    void SetItems(std::vector<std::shared_ptr<Deal>> list) { deals = std::move(list); }
    void Render() override;
    void OnEntryPressed(int index) override;
    void OnPurchaseItem() override;
    void OnCancelPurchase() override { itemToPurchase.reset(); }
    void OnSuccesItemBought(const ApiBuyResponse& response) override;
    void OnBoughtError(const std::string&) override { itemToPurchase.reset(); }

protected:
    // The card's price; none leaves the card's price as it was.
    virtual std::optional<ShopEntryPriceData> RenderPrice(const Deal& deal) const = 0;
    // The buy popup's price; none leaves the popup's price display as it was.
    virtual std::optional<ShopEntryPriceData> PressPrice(const Deal& deal) const = 0;
    virtual std::optional<ApiDate> Expiry(const Deal& deal) const = 0;
    virtual bool RefreshesRow() const = 0;
    virtual void Buy(ApiService& api, int32_t id, ApiService::OnSuccess<ApiBuyResponse> ok,
                     ApiService::OnError error) = 0;

    std::vector<std::shared_ptr<Deal>> deals;
    std::shared_ptr<Deal> itemToPurchase;
};

// Coins first, else gems (each with its undiscounted price), else none.
std::optional<ShopEntryPriceData> TimedDealPrice(const ApiShopTimedDeal& deal);

class ShopSectionTimedDeals : public ShopSectionItemDeals<ApiShopTimedDeal> {
public:
    // As TimedDealPrice, with (-1, -1, None) for a deal of neither currency.
    static ShopEntryPriceData PriceOf(const ApiShopTimedDeal& deal);

protected:
    std::optional<ShopEntryPriceData> RenderPrice(const ApiShopTimedDeal& d) const override { return PriceOf(d); }
    std::optional<ShopEntryPriceData> PressPrice(const ApiShopTimedDeal& d) const override { return PriceOf(d); }
    std::optional<ApiDate> Expiry(const ApiShopTimedDeal& d) const override { return d.expires; }
    bool RefreshesRow() const override { return true; }
    void Buy(ApiService& api, int32_t id, ApiService::OnSuccess<ApiBuyResponse> ok, ApiService::OnError error) override;
};

// Timed deals bought the same way, priced without a fallback and leaving the row's layout.
class ShopSectionDailyDeals : public ShopSectionTimedDeals {
protected:
    std::optional<ShopEntryPriceData> RenderPrice(const ApiShopTimedDeal& d) const override {
        return TimedDealPrice(d);
    }
    std::optional<ShopEntryPriceData> PressPrice(const ApiShopTimedDeal& d) const override { return TimedDealPrice(d); }
    bool RefreshesRow() const override { return false; }
};

class ShopSectionUserDeals : public ShopSectionItemDeals<ApiShopUserDeal> {
protected:
    std::optional<ShopEntryPriceData> RenderPrice(const ApiShopUserDeal& d) const override;
    std::optional<ShopEntryPriceData> PressPrice(const ApiShopUserDeal& d) const override { return RenderPrice(d); }
    std::optional<ApiDate> Expiry(const ApiShopUserDeal& d) const override { return d.expires_at; }
    bool RefreshesRow() const override { return true; }
    void Buy(ApiService& api, int32_t id, ApiService::OnSuccess<ApiBuyResponse> ok, ApiService::OnError error) override;
};

// Coin amounts paid in coins or gems.
class ShopSectionGold : public ShopSection {
public:
    void SetItems(std::vector<std::shared_ptr<ApiShopDeal>> list) { apiShopDeals = std::move(list); }
    void Render() override;
    void OnEntryPressed(int index) override;
    void OnPurchaseItem() override;
    void OnCancelPurchase() override { itemToPurchase.reset(); }
    void OnSuccesItemBought(const ApiBuyResponse& response) override;
    void OnBoughtError(const std::string&) override { itemToPurchase.reset(); }
    // Coins first, else gems, else none.
    static std::optional<ShopEntryPriceData> PriceOf(const ApiShopDeal& deal);

private:
    std::vector<std::shared_ptr<ApiShopDeal>> apiShopDeals;
    std::shared_ptr<ApiShopDeal> itemToPurchase;
};

// Packs paid in coins or gems.
class ShopSectionPacks : public ShopSection {
public:
    void SetItems(std::vector<std::shared_ptr<ApiShopPack>> list) { apiShopPacks = std::move(list); }
    void Render() override;
    void OnEntryPressed(int index) override;
    void OnPurchaseItem() override;
    void OnCancelPurchase() override { itemToPurchase.reset(); }
    void OnSuccesItemBought(const ApiBuyResponse&) override { itemToPurchase.reset(); }
    void OnBoughtError(const std::string&) override { itemToPurchase.reset(); }
    // Coins first, else gems, else free (0, 0, None).
    static ShopEntryPriceData PriceOf(const ApiShopPack& pack);

private:
    std::vector<std::shared_ptr<ApiShopPack>> apiShopPacks;
    std::shared_ptr<ApiShopPack> itemToPurchase;
};
