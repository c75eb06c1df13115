/*
 * Runs purchases against the platform store and the backend. PurchaseProduct queues a request and
 * starts the store; ProcessPurchase ties the store's transaction to that request and sends the
 * receipt to the backend, whose answer lands in OnReceiptCredited or OnReceiptRefused.
 * PurchaseProduct turns requests away until a store is set and has called OnInitialized. Ids of
 * credited transactions are kept in storage across runs. A web-store purchase takes another path:
 * the user is fetched again, the gains over the old record become the rewards, and requests
 * waiting in the same queue are answered.
 */
#include "online/IapService.h"

#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/StorageManager.h"
#include "online/ApiLogMask.h"
#include "online/ApiService.h"
#include "online/ShopDataUpdatedEvent.h"
#include "online/ShopService.h"
#include "online/UserIapPurchasedEvent.h"
#include "online/UserService.h"
#include "ui/PopupMessageService.h"
#include "ui/PopupRequests.h"

namespace {

// Parses the whole text or fails: "12" succeeds, while "12a" stops before the end and is rejected,
// as are an empty text and a value too large for N.
template <class N>
bool Number(const std::string& text, N* out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

std::string CurrentKey() {
    UserService* users = UserService::Instance();
    return users ? users->GetUserKey() : std::string();
}

void ShowRewards(const std::vector<ApiUserReward>& rewards) {
    ShowRewardsEvent e;
    e.popupType = PopupType::ShowRewards;
    e.rewardsToShow = rewards;
    RaiseEvent(e);
}

}  // namespace

void IapService::OnInit() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, &IapService::OnShopDataUpdated);
    if (StorageManager* storage = StorageManager::Instance()) {
        // One id per line, the format RememberCredited writes. Loading them lets a transaction
        // credited in an earlier run be recognised when the store delivers it again.
        std::istringstream in(storage->GetString(kCreditedTransactionsKey, ""));
        for (std::string id; std::getline(in, id);)
            if (!id.empty()) creditedTransactions.insert(id);
    }
    // A catalogue already in place is registered at once.
    if (ShopService* shop = ShopService::Instance(); shop && shop->IsDataLoaded())
        OnShopDataUpdated(ShopDataUpdatedEvent{});
}

void IapService::OnDestroy() {
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &IapService::OnShopDataUpdated);
}

void IapService::SetStore(std::unique_ptr<IapStore> s) {
    store = std::move(s);
    // Must be cleared before the catalogue is handled again: left true, OnShopDataUpdated would
    // return before registering products with the new store, and AreIapsAvailable would report
    // that store as ready.
    initialized = false;
    if (ShopService* shop = ShopService::Instance(); shop && shop->IsDataLoaded())
        OnShopDataUpdated(ShopDataUpdatedEvent{});
}

std::shared_ptr<ApiShopIap> IapService::IapBySku(const std::string& sku) const {
    auto it = iapsFromSkus.find(sku);
    return it == iapsFromSkus.end() ? nullptr : it->second;
}

// Rebuilds all the lookup tables from the current catalogue, so a product no longer listed
// disappears from them, then registers the products with the store if that has not succeeded yet.
void IapService::OnShopDataUpdated(const ShopDataUpdatedEvent&) {
    iaps.clear();
    iapsFromSkus.clear();
    iapsToSkus.clear();
    iapsToXSollaId.clear();
    iapsToDiscordIds.clear();
    iapsToSteamIds.clear();
    ShopService* shop = ShopService::Instance();
    if (auto list = shop ? shop->GetIaps() : std::nullopt) {
        for (const auto& iap : *list) {
            if (!iap) continue;
            iaps[iap->id] = iap;
            iapsFromSkus[iap->sku] = iap;
            iapsToSkus[iap->id] = iap->sku;
            if (!iap->xsolla_id.empty()) iapsToXSollaId[iap->sku] = iap->xsolla_id;
            // An id that is not a number is left out.
            if (int64_t discord = 0; Number(iap->discord_id, &discord)) iapsToDiscordIds[iap->sku] = discord;
            if (int32_t steam = 0; Number(iap->steam_id, &steam)) iapsToSteamIds[iap->sku] = steam;
        }
    }
    // The flag turns true only when the store reports back, so after a failed initialisation the
    // next catalogue update tries again. Once it is true, later updates refresh the tables but
    // register nothing.
    if (initialized || !store) return;
    std::vector<IapStoreProduct> products;
    for (const auto& [id, iap] : iaps) {
        // A product known to neither mobile store is not registered; it stays in the tables for
        // the web-store path.
        if (iap->apple_id.empty() && iap->google_id.empty()) continue;
        IapStoreProduct p;
        p.id = iap->sku;
        p.storeIds["AppleAppStore"] = iap->apple_id;
        p.storeIds["GooglePlay"] = iap->google_id;
        products.push_back(std::move(p));
    }
    store->Initialize(this, products);
}

void IapService::OnInitialized() { initialized = true; }

void IapService::OnInitializeFailed(const std::string& reason) {
    Logger::Error("Failed to initialize IAP store: {0}", reason);
}

void IapService::PurchaseProduct(const std::string& productSku, OnSuccess onSuccess, OnError onError) {
    if (!AreIapsAvailable()) {
        Logger::Error("IAPs not currently available on this device");
        if (onError) onError("IAPs not currently available on this device");
        return;
    }
    // Queued before the store is called, so the request can already be found if the store reports
    // a result from within Purchase.
    openRequests.push_back({productSku, std::move(onSuccess), std::move(onError)});
    store->Purchase(productSku);
}

// Removes and returns the oldest open request for the sku, or nothing if none waits. Two purchases
// of the same sku are therefore matched in the order they were started.
std::optional<IapService::Request> IapService::TakeRequest(const std::string& sku) {
    for (auto it = openRequests.begin(); it != openRequests.end(); ++it)
        if (it->sku == sku) {
            Request r = std::move(*it);
            openRequests.erase(it);
            return r;
        }
    return std::nullopt;
}

// Forwards the receipt and returns Pending in every case, because the backend answers later;
// ConfirmPendingPurchase then closes the transaction. A purchase no request is waiting for, such
// as one left open by an earlier run, takes the same path without callbacks.
IapStoreListener::ProcessingResult IapService::ProcessPurchase(const IapStorePurchase& purchase) {
    const std::string tid = purchase.transactionId;
    const std::string sku = purchase.productId;
    // A transaction is bound to a request once. If two requests for one sku are open and the first
    // transaction is delivered twice while still bound, the second delivery must not take the
    // request that belongs to the other purchase.
    if (!requestsByTransaction.count(tid))
        if (auto request = TakeRequest(sku)) requestsByTransaction[tid] = std::move(*request);
    ApiService* api = ApiService::Instance();
    if (!api) return ProcessingResult::Pending;  // stays open at the store for a later run
    // The answer may arrive after this service is destroyed; the callbacks look it up through the
    // reference and do nothing if it is gone.
    engine::Ref<IapService> self(this);
    api->HandleStoreIapReceipt(
        purchase.receipt,
        [self, tid, sku](const ApiHandleStoreIapReceiptResponse& answer) {
            if (IapService* s = self.Get()) {
                ApiBuyResponse buy;
                buy.user = answer.user;
                buy.rewards = answer.rewards;
                s->OnReceiptCredited(tid, sku, buy);
            }
        },
        [self, tid](const ApiError& error) {
            if (IapService* s = self.Get()) s->OnReceiptRefused(tid, error.message);
        });
    return ProcessingResult::Pending;
}

void IapService::RememberCredited(const std::string& transactionId) {
    creditedTransactions.insert(transactionId);
    StorageManager* storage = StorageManager::Instance();
    if (!storage) return;
    std::string all;
    // The full set is written each time, since the store holds a single string under this key.
    for (const auto& id : creditedTransactions) all += id + "\n";
    storage->SetString(kCreditedTransactionsKey, all);
}

void IapService::RefreshCatalogue() {
    if (ShopService* shop = ShopService::Instance()) {
        shop->BlockIapPurchases();
        shop->FetchShopData();
    }
}

// Settles a credited transaction in a fixed order: the id is remembered, the user record updated,
// the store told, and only then do the event, the rewards popup and the requester's callback run,
// so they see the new user when the answer carried one.
void IapService::OnReceiptCredited(const std::string& tid, const std::string& sku, const ApiBuyResponse& answer) {
    // Remembered before the store is told, so a retry after a lost confirmation is recognised.
    RememberCredited(tid);
    outcomes[tid] = ReceiptOutcome::Credited;
    if (answer.user)
        if (UserService* users = UserService::Instance()) users->SetUser(*answer.user, true);
    if (store) store->ConfirmPendingPurchase(tid);
    UserIapPurchasedEvent purchased;
    purchased.productSku = sku;
    RaiseEvent(purchased);
    if (!answer.rewards.empty()) ShowRewards(answer.rewards);
    auto it = requestsByTransaction.find(tid);
    if (it != requestsByTransaction.end()) {
        // Moved out and erased before the callback runs, so a callback that starts another
        // purchase cannot disturb the entry in use.
        Request request = std::move(it->second);
        requestsByTransaction.erase(it);
        if (request.onSuccess) request.onSuccess(answer);
    }
    // Runs for every credited receipt, with or without a waiting request.
    RefreshCatalogue();
}

void IapService::OnReceiptRefused(const std::string& tid, const std::string& message) {
    auto it = requestsByTransaction.find(tid);
    std::optional<Request> request;
    if (it != requestsByTransaction.end()) {
        request = std::move(it->second);
        requestsByTransaction.erase(it);
    }
    // Only a transaction this client saw credited is consumed on an "already" refusal; any other
    // refusal, whatever its wording, leaves the paid purchase open at the store.
    if (message.find("already") != std::string::npos && creditedTransactions.count(tid)) {
        outcomes[tid] = ReceiptOutcome::AlreadyCredited;
        if (store) store->ConfirmPendingPurchase(tid);
        return;
    }
    outcomes[tid] = ReceiptOutcome::Refused;
    const std::string text = ApiLogMask::Mask(message, CurrentKey());
    Logger::Error("Failed to validate IAP purchase: {0}", text);
    if (request && request->onError) request->onError("Unable to validate purchase: " + message);
}

// Covers answers received in this run only: the outcomes are not stored, so a transaction credited
// in an earlier run gives nothing here until it is answered again.
std::optional<IapService::ReceiptOutcome> IapService::OutcomeOf(const std::string& transactionId) const {
    auto it = outcomes.find(transactionId);
    if (it == outcomes.end()) return std::nullopt;
    return it->second;
}

void IapService::OnPurchaseFailed(const std::string& productId, IapPurchaseFailureReason reason) {
    Logger::Error("Failed to purchase IAP product: {0}, {1}", productId, IapPurchaseFailureReasonName(reason));
    // The store names only the product, so the oldest open request for it gets the failure.
    // Requests already bound to a transaction have left the queue and are not touched.
    if (auto request = TakeRequest(productId))
        if (request->onError)
            request->onError(std::string("Unable to validate purchase: ") + IapPurchaseFailureReasonName(reason));
}

// The open request is left in the queue on purpose: once approved, the purchase arrives through
// ProcessPurchase, which still finds it there.
void IapService::OnDeferredPurchase(const std::string&) {
    if (PopupMessageService* toasts = PopupMessageService::Instance())
        toasts->ShowError(
            "Your purchase is currently pending Ask to Buy approval, please ask the account holder to confirm the "
            "purchase");
}

// Lists gains only; a balance or pack count that fell yields nothing. Coins going from 100 to 150
// give one "coins" reward of 50.
std::vector<ApiUserReward> IapService::RewardsBetween(const ApiUser& before, const ApiUser& after) {
    std::vector<ApiUserReward> rewards;
    auto add = [&](const char* type, int32_t quantity) {
        ApiUserReward r;
        r.type = type;
        r.quantity = quantity;
        rewards.push_back(r);
        // Points into the vector, so it is valid only until the next add; the callers below use it
        // at once.
        return &rewards.back();
    };
    if (after.coins > before.coins) add("coins", after.coins - before.coins);
    if (after.gems > before.gems) add("gems", after.gems - before.gems);
    for (const auto& licence : after.licenses) {
        bool had = false;
        for (const auto& old : before.licenses) had = had || old.item_id == licence.item_id;
        if (!had) add("item", 1)->itemId = licence.item_id;
    }
    for (const auto& pack : after.packs) {
        // A pack absent from the old record counts as none held.
        int32_t held = 0;
        for (const auto& old : before.packs)
            if (old.pack_id == pack.pack_id) {
                held = old.quantity;
                break;
            }
        // One reward per copy gained: 1 held before and 3 now gives two "pack" rewards of quantity
        // 1, not one of quantity 2.
        for (int32_t n = held; n < pack.quantity; ++n) add("pack", 1)->packId = pack.pack_id;
    }
    return rewards;
}

void IapService::OnHandleXSollaReceipt(const std::string& data) {
    // The host's record is not installed: it only says that the backend has news for this user.
    auto json = nlohmann::json::parse(data, nullptr, false);
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object either, so this one test covers both cases.
    if (!json.is_object()) {
        Logger::Warning("Ignoring a web-store receipt that is not a user answer");
        return;
    }
    UserService* users = UserService::Instance();
    ApiService* api = ApiService::Instance();
    if (!users || !users->IsLoggedIn() || !api) {
        Logger::Warning("Ignoring a web-store receipt while no user is signed in");
        return;
    }
    // Copied, because the comparison needs the record as it was before the request, and the user
    // service may replace its own while the answer is on its way.
    const ApiUser before = *users->GetUser();
    engine::Ref<IapService> self(this);
    api->GetUser(
        users->GetUserKey(),
        [self, before](const ApiGetUserResponse& answer) {
            IapService* s = self.Get();
            if (!s || !answer.user) return;
            s->ApplyWebStoreUser(before, *answer.user);
        },
        [](const ApiError& error) {
            Logger::Error("Failed to read the user after a web-store purchase: {0}",
                          ApiLogMask::Mask(error.message, CurrentKey()));
        });
}

// Compares the two records and installs the new one before raising events, so listeners that read
// the user service find the purchase already there.
void IapService::ApplyWebStoreUser(const ApiUser& before, const ApiUser& after) {
    const std::vector<ApiUserReward> rewards = RewardsBetween(before, after);
    if (UserService* users = UserService::Instance()) users->SetUser(after, true);
    std::vector<std::string> skus;
    for (const auto& iap : after.iaps) {
        // A purchase is new when its own id is missing from the old record; iap_id below names the
        // product instead. Buying a product again is still noticed, as long as the purchase has a
        // new id.
        bool had = false;
        for (const auto& old : before.iaps) had = had || old.id == iap.id;
        if (had) continue;
        auto it = iaps.find(iap.iap_id);
        if (it == iaps.end()) {
            Logger::Warning("Unable to find XSolla IAP product data...");
            return;
        }
        skus.push_back(it->second->sku);
        UserIapPurchasedEvent purchased;
        purchased.productSku = it->second->sku;
        RaiseEvent(purchased);
    }
    if (!rewards.empty()) ShowRewards(rewards);
    // One answer is built for the whole change, so with several new purchases each waiting request
    // receives the full list of rewards.
    ApiBuyResponse buy;
    buy.user = after;
    buy.rewards = rewards;
    for (const auto& sku : skus)
        if (auto request = TakeRequest(sku))
            if (request->onSuccess) request->onSuccess(buy);
    RefreshCatalogue();
}
