#pragma once
// The shop catalogue offered to the current user (items, packs, real-money products, deals,
// timed deals) by id and sku, fetched with up to three attempts; the shop layout configuration;
// the fixed seasonal product lists.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "online/ApiError.h"
#include "online/ShopCatalogueMap.h"
#include "online/ShopConfiguration.h"
#include "online/records/ApiGetShopDataResponse.h"

struct SessionStartExtraEvent;

class ShopService : public Singleton<ShopService> {
public:
    static constexpr int kMaxAttempts = 3;

    template <class T>
    using Ptr = std::shared_ptr<T>;
    template <class T>
    using List = std::optional<std::vector<std::shared_ptr<T>>>;

    // Fetches the catalogue: up to three attempts back to back, then ShopDataFailedEvent.
    void FetchShopData();
    bool IsDataLoaded() const { return isDataLoaded; }
    int DataLoadAttempts() const { return dataLoadAttempts; }

    // Lookups: nothing while no catalogue has been taken in.
    Ptr<ApiShopItem> GetItem(int32_t itemId) const;
    Ptr<ApiShopPack> GetPack(int32_t packId) const;
    Ptr<ApiShopIap> GetIap(int32_t iapId) const;
    Ptr<ApiShopDeal> GetDeal(int32_t dealId) const;
    Ptr<ApiShopTimedDeal> GetTimedDeal(int32_t timedDealId) const;
    // First record in catalogue order whose sku is exactly the text.
    Ptr<ApiShopItem> GetItemBySku(std::string_view sku) const;
    Ptr<ApiShopPack> GetPackBySku(std::string_view sku) const;
    Ptr<ApiShopIap> GetIapBySku(std::string_view sku) const;
    Ptr<ApiShopDeal> GetDealBySku(std::string_view sku) const;
    Ptr<ApiShopTimedDeal> GetTimedDealBySku(std::string_view sku) const;
    List<ApiShopItem> GetItems() const;
    List<ApiShopPack> GetPacks() const;
    List<ApiShopIap> GetIaps() const;
    List<ApiShopDeal> GetDeals() const;
    List<ApiShopTimedDeal> GetTimedDeals() const;
    // The item's rarity, "None" when the catalogue has no such item.
    std::string GetRarityFromSku(std::string_view itemSku) const;

    // Configuration: the lists themselves (callers may extend the section order in place).
    std::vector<std::string>* GetSectionsOrder();
    std::optional<ShopSectionConfiguration> GetSectionConfiguration(const std::string& section) const;
    std::vector<ShopVisualOverride>* GetShopVisualOverrides();
    std::optional<std::vector<ShopVisualOverride>> GetShopVisualOverridesBySection(const std::string& section) const;
    // Replaced by session extras that carry one; extras without one leave it as it is.
    void SetShopConfiguration(const std::optional<ShopConfiguration>& configuration);
    const std::optional<ShopConfiguration>& GetShopConfiguration() const { return shopConfiguration; }

    const std::vector<std::string>& GetThanksgivingSkus() const { return thanksgivingSkus; }
    const std::vector<std::string>& GetIAPItemsSkus() const { return iapItems; }
    const std::vector<std::string>& GetIAPSuitsSkus() const { return iapSuitsItems; }
    const std::vector<std::string>& GetIAPPetsSkus() const { return iapPetsItems; }
    const std::vector<std::string>& GetIAPPacksSkus() const { return iapPacks; }

    // No real-money product can be bought until the next catalogue replaces these records.
    void BlockIapPurchases();
    // Takes in a fetched catalogue (the fetch's answer; tests hand one over directly).
    void TakeIn(const ApiGetShopDataResponse& answer);

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnSessionStartExtra(const SessionStartExtraEvent& e);
    void Attempt(int attempt);
    void RaiseUpdated();

    bool isDataLoaded = false;
    int dataLoadAttempts = 0;
    std::shared_ptr<ShopCatalogueMap<ApiShopItem>> items;
    std::shared_ptr<ShopCatalogueMap<ApiShopPack>> packs;
    std::shared_ptr<ShopCatalogueMap<ApiShopIap>> iaps;
    std::shared_ptr<ShopCatalogueMap<ApiShopDeal>> deals;
    std::shared_ptr<ShopCatalogueMap<ApiShopTimedDeal>> timedDeals;
    std::optional<ShopConfiguration> shopConfiguration;

    std::vector<std::string> thanksgivingSkus{"deal.cosmetic-thanksgiving-bundle", "deal.cosmetic-hat-roastedturkey",
                                              "deal.cosmetic-hat-pilgrim", "deal.cosmetic-torso-sweater-thanksgiving",
                                              "deal.cosmetic-torso-shirt-thanksgiving"};
    std::vector<std::string> iapItems{"deal.cosmetic-bag-giftsbag",
                                      "deal.cosmetic-hat-candycane",
                                      "deal.cosmetic-hat-christmastree",
                                      "deal.cosmetic-hat-reindeerantlers",
                                      "deal.cosmetic-hat-ushanka-red",
                                      "deal.cosmetic-hat-ushanka-green",
                                      "deal.cosmetic-hat-ushanka-blue",
                                      "deal.cosmetic-torso-wintercoat-red",
                                      "deal.cosmetic-shoes-socks-christmas-green",
                                      "deal.cosmetic-shoes-socks-christmas-red",
                                      "deal.cosmetic-shoes-socks-christmas-blue"};
    std::vector<std::string> iapSuitsItems{"deal.cosmetic-reindeer-bundle", "deal.cosmetic-gingerbread-bundle",
                                           "deal.cosmetic-santa-bundle", "deal.cosmetic-elf-bundle"};
    std::vector<std::string> iapPetsItems{"deal.pet-reindeer", "deal.pet-snowman"};
    std::vector<std::string> iapPacks{"deal.chest-christmas-2020"};
};
