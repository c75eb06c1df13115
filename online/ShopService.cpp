/*
 * Holds the catalogue as five maps and answers lookups from them. FetchShopData starts a chain of
 * requests in which a failure starts the next attempt; a success goes to TakeIn, which replaces
 * all five maps and then raises ShopDataUpdatedEvent. The layout configuration comes by a separate
 * path, from LiveService at start and from session events later, and does not depend on the
 * catalogue. Until the first TakeIn the maps are null, which the lookup helpers turn into null or
 * nullopt.
 */
#include "online/ShopService.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "online/ApiLogMask.h"
#include "online/ApiService.h"
#include "online/LiveService.h"
#include "online/LiveServiceEvents.h"
#include "online/ShopDataFailedEvent.h"
#include "online/ShopDataUpdatedEvent.h"
#include "online/UserService.h"
#include "platform/engine/Ref.h"

namespace {

// A linear scan, because the maps are indexed by id only.
template <class T>
std::shared_ptr<T> BySku(const std::shared_ptr<ShopCatalogueMap<T>>& map, std::string_view sku) {
    if (!map) return nullptr;
    for (const auto& record : map->Ordered()) {
        if (record->sku == sku) return record;
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> ById(const std::shared_ptr<ShopCatalogueMap<T>>& map, int32_t id) {
    return map ? map->Find(id) : nullptr;
}

// nullopt means no catalogue has been taken in, an empty list that it has no such records. The
// list is a copy, but its records are the shared ones.
template <class T>
ShopService::List<T> AllOf(const std::shared_ptr<ShopCatalogueMap<T>>& map) {
    if (!map) return std::nullopt;
    return map->Ordered();
}

// Goes through Insert, so a repeated id keeps its first position with the last data: ids 7, 9, 7
// give two records, the second 7 and then 9.
template <class T>
std::shared_ptr<ShopCatalogueMap<T>> MapOf(const std::vector<T>& list) {
    auto map = std::make_shared<ShopCatalogueMap<T>>();
    for (const auto& record : list) map->Insert(record);
    return map;
}

}  // namespace

void ShopService::OnInit() {
    // The extras may have arrived before this service existed: the gateway client kept them.
    if (auto* live = GetEngine().FindObjectOfType<LiveService>(true))
        SetShopConfiguration(live->GetShopConfiguration());
    EventManager::Instance()->AddListener(this, &ShopService::OnSessionStartExtra);
}

void ShopService::OnDestroy() {
    Singleton<ShopService>::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        EventManager::Instance()->RemoveListener(this, &ShopService::OnSessionStartExtra);
}

void ShopService::OnSessionStartExtra(const SessionStartExtraEvent& e) {
    SetShopConfiguration(e.sessionStartExtra.shop_config);
}

void ShopService::FetchShopData() {
    dataLoadAttempts = 0;
    Attempt(1);
}

// The number is captured by the error callback, which calls Attempt again: failures of 1 and 2
// start 2 and 3, and a failure of 3 raises the failed event.
void ShopService::Attempt(int attempt) {
    dataLoadAttempts = attempt;
    ApiService* api = ApiService::Instance();
    if (!api) return;
    // An answer may come after this service is gone, so both callbacks test the Ref first.
    engine::Ref<ShopService> self(this);
    api->GetShopData(
        [self](const ApiGetShopDataResponse& answer) {
            if (self) self->TakeIn(answer);
        },
        [self, attempt](const ApiError& error) {
            if (!self) return;
            std::string key = Singleton<UserService>::HasInstance() && UserService::Instance()
                                  ? UserService::Instance()->GetUserKey()
                                  : std::string();
            Logger::Error("Failed to load shop data after attempt #{0}: {1}", attempt,
                          ApiLogMask::Mask(error.message, key));
            if (attempt < kMaxAttempts) {
                self->Attempt(attempt + 1);
                return;
            }
            if (Singleton<EventManager>::HasInstance()) {
                ShopDataFailedEvent failed;
                failed.err = error;
                EventManager::Instance()->Trigger(failed);
            }
        });
}

// Builds new maps instead of changing the old, so a listener still holding the maps of an earlier
// event sees them whole. The flag and all maps are set before the event, as listeners may query
// the service at once.
void ShopService::TakeIn(const ApiGetShopDataResponse& answer) {
    isDataLoaded = true;
    items = MapOf(answer.items);
    packs = MapOf(answer.packs);
    iaps = MapOf(answer.iaps);
    deals = MapOf(answer.deals);
    timedDeals = MapOf(answer.timed_deals);
    RaiseUpdated();
}

// The event shares the maps rather than copying them, and leaves out deals and timed deals, which
// are read from the service.
void ShopService::RaiseUpdated() {
    if (!Singleton<EventManager>::HasInstance()) return;
    ShopDataUpdatedEvent updated;
    updated.items = items;
    updated.packs = packs;
    updated.iaps = iaps;
    EventManager::Instance()->Trigger(updated);
}

ShopService::Ptr<ApiShopItem> ShopService::GetItem(int32_t id) const { return ById(items, id); }
ShopService::Ptr<ApiShopPack> ShopService::GetPack(int32_t id) const { return ById(packs, id); }
ShopService::Ptr<ApiShopIap> ShopService::GetIap(int32_t id) const { return ById(iaps, id); }
ShopService::Ptr<ApiShopDeal> ShopService::GetDeal(int32_t id) const { return ById(deals, id); }
ShopService::Ptr<ApiShopTimedDeal> ShopService::GetTimedDeal(int32_t id) const { return ById(timedDeals, id); }
ShopService::Ptr<ApiShopItem> ShopService::GetItemBySku(std::string_view sku) const { return BySku(items, sku); }
ShopService::Ptr<ApiShopPack> ShopService::GetPackBySku(std::string_view sku) const { return BySku(packs, sku); }
ShopService::Ptr<ApiShopIap> ShopService::GetIapBySku(std::string_view sku) const { return BySku(iaps, sku); }
ShopService::Ptr<ApiShopDeal> ShopService::GetDealBySku(std::string_view sku) const { return BySku(deals, sku); }
ShopService::Ptr<ApiShopTimedDeal> ShopService::GetTimedDealBySku(std::string_view sku) const {
    return BySku(timedDeals, sku);
}
ShopService::List<ApiShopItem> ShopService::GetItems() const { return AllOf(items); }
ShopService::List<ApiShopPack> ShopService::GetPacks() const { return AllOf(packs); }
ShopService::List<ApiShopIap> ShopService::GetIaps() const { return AllOf(iaps); }
ShopService::List<ApiShopDeal> ShopService::GetDeals() const { return AllOf(deals); }
ShopService::List<ApiShopTimedDeal> ShopService::GetTimedDeals() const { return AllOf(timedDeals); }

std::string ShopService::GetRarityFromSku(std::string_view itemSku) const {
    auto item = GetItemBySku(itemSku);
    return item ? item->rarity : "None";
}

// Points into shopConfiguration; do not keep it past a call that replaces the configuration.
std::vector<std::string>* ShopService::GetSectionsOrder() {
    if (!shopConfiguration || !shopConfiguration->section_order) return nullptr;
    return &*shopConfiguration->section_order;
}

// No configuration, no sections and an unknown section name all give nullopt.
std::optional<ShopSectionConfiguration> ShopService::GetSectionConfiguration(const std::string& section) const {
    if (!shopConfiguration || !shopConfiguration->sections) return std::nullopt;
    auto it = shopConfiguration->sections->find(section);
    if (it == shopConfiguration->sections->end()) return std::nullopt;
    return it->second;
}

std::vector<ShopVisualOverride>* ShopService::GetShopVisualOverrides() {
    if (!shopConfiguration || !shopConfiguration->visual_overrides) return nullptr;
    return &*shopConfiguration->visual_overrides;
}

// nullopt means no overrides are configured at all, an empty list that none is for this section.
std::optional<std::vector<ShopVisualOverride>> ShopService::GetShopVisualOverridesBySection(
    const std::string& section) const {
    if (!shopConfiguration || !shopConfiguration->visual_overrides) return std::nullopt;
    std::vector<ShopVisualOverride> out;
    for (const auto& entry : *shopConfiguration->visual_overrides) {
        if (entry.section == section) out.push_back(entry);
    }
    return out;
}

void ShopService::SetShopConfiguration(const std::optional<ShopConfiguration>& configuration) {
    if (configuration) shopConfiguration = configuration;
}

// Changes the shared records themselves, so anyone holding a product sees the block at once.
// Without a catalogue it does nothing and raises no event.
void ShopService::BlockIapPurchases() {
    if (!iaps) return;
    for (const auto& iap : iaps->Ordered()) iap->can_purchase = false;
    RaiseUpdated();
}
