#pragma once
// The shop sections whose offers each grant one catalogue item: real-money items (bought through
// the purchase service) and timed deals (bought with coins or gems from the backend).
#include <memory>
#include <optional>
#include <vector>

#include "meta/ShopSection.h"
#include "online/records/ApiShopIap.h"
#include "online/records/ApiShopTimedDeal.h"
#include "ui/PopupRequests.h"

// A section of real-money offers: bought through the purchase service with the offer's sku; the
// service itself stores the user and shows the rewards.
class ShopSectionIAP : public ShopSection {
public:
    void SetItems(std::vector<std::shared_ptr<ApiShopIap>> list) { apiShopIaps = std::move(list); }
    void OnPurchaseItem() override;
    void OnCancelPurchase() override { itemToPurchase.reset(); }
    void OnSuccesItemBought(const ApiBuyResponse&) override { itemToPurchase.reset(); }
    void OnBoughtError(const std::string&) override { itemToPurchase.reset(); }

protected:
    // The offer at index becomes the pending one; nullptr (and nothing pending) past the list.
    std::shared_ptr<ApiShopIap> TakeOffer(int index);
    // The popup's buy and cancel buttons call back into this section.
    template <class E>
    void Raise(E& e);
    // One card of class Entry per offer (offers without rewards skipped when they are needed),
    // at the offer's position, with its price; fill adds the member's data.
    template <class Entry, class Fill>
    void RenderOffers(const char* objectName, const char* slotTemplate, bool needsRewards, Fill fill);

    std::vector<std::shared_ptr<ApiShopIap>> apiShopIaps;
    std::shared_ptr<ApiShopIap> itemToPurchase;
};

class ShopSectionIAPItems : public ShopSectionIAP {
public:
    void Render() override;
    void OnEntryPressed(int index) override;
};

// Suits: bundles of cosmetics, each in a suit slot.
class ShopSectionIAPSuits : public ShopSectionIAP {
public:
    void Render() override;
    void OnEntryPressed(int index) override;
};

// Real-money packs.
class ShopSectionIAPPacks : public ShopSectionIAP {
public:
    void Render() override;
    void OnEntryPressed(int index) override;
};

class ShopSectionTimedDeals : public ShopSection {
public:
    void SetItems(std::vector<std::shared_ptr<ApiShopTimedDeal>> list) { apiShopTimedDeals = std::move(list); }
    void Render() override;
    void OnEntryPressed(int index) override;
    void OnPurchaseItem() override;
    void OnCancelPurchase() override { itemToPurchase.reset(); }
    void OnSuccesItemBought(const ApiBuyResponse& response) override;
    void OnBoughtError(const std::string&) override { itemToPurchase.reset(); }
    // coins -> Gold, else gems -> Gem, else none (-1, -1, None).
    static ShopEntryPriceData PriceOf(const ApiShopTimedDeal& deal);

private:
    std::vector<std::shared_ptr<ApiShopTimedDeal>> apiShopTimedDeals;
    std::shared_ptr<ApiShopTimedDeal> itemToPurchase;
};
