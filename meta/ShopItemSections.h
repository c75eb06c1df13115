#pragma once
// The shop sections of real-money offers, bought through the purchase service with the offer's
// sku; the service itself stores the user and shows the rewards.
#include <memory>
#include <vector>

#include "meta/ShopSection.h"
#include "online/records/ApiShopIap.h"

class ShopSectionIAP : public ShopSection {
public:
    void SetItems(std::vector<std::shared_ptr<ApiShopIap>> list) { apiShopIaps = std::move(list); }
    void OnPurchaseItem() override;
    void OnCancelPurchase() override { itemToPurchase.reset(); }
    void OnSuccesItemBought(const ApiBuyResponse&) override { itemToPurchase.reset(); }
    void OnBoughtError(const std::string&) override { itemToPurchase.reset(); }

protected:
    // Cards of catalogue items: the item of the first reward (by sku, else by id), a card of its
    // category; offers without rewards or item are skipped.
    void RenderItemOffers(const char* objectName);
    // A press on an item card opens the buy popup of the item's category.
    void PressItemOffer(int index);

    std::vector<std::shared_ptr<ApiShopIap>> apiShopIaps;
    std::shared_ptr<ApiShopIap> itemToPurchase;
};

class ShopSectionIAPItems : public ShopSectionIAP {
public:
    void Render() override { RenderItemOffers("IAP_ITEM<{0}>"); }
    void OnEntryPressed(int index) override { PressItemOffer(index); }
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

// Amounts of gems.
class ShopSectionGems : public ShopSectionIAP {
public:
    void Render() override;
    void OnEntryPressed(int index) override;
};

// The seasonal offers: the bundle in a suit slot, the other offers as item cards.
class ShopSectionThanksgiving : public ShopSectionIAP {
public:
    static constexpr const char* BUNDLE_SKU = "deal.cosmetic-thanksgiving-bundle";

    void Render() override;
    void OnEntryPressed(int index) override;
};
