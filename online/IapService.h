#pragma once
// Sells the catalogue's real-money products. Store purchases are handed to the backend and
// confirmed to the store only once the backend credited them; each result goes to the request
// that started that transaction. A web-store purchase is worked out by re-reading the user from
// the backend and comparing it with the record held.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "online/IapPurchaser.h"
#include "online/IapStore.h"
#include "online/records/ApiShopIap.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserReward.h"

struct ShopDataUpdatedEvent;

class IapService : public Singleton<IapService>, public IapPurchaser, public IapStoreListener {
public:
    static constexpr const char* kCreditedTransactionsKey = "IapCreditedTransactions";

    // How the backend answered a store receipt.
    enum class ReceiptOutcome {
        Credited,         // credited now: confirmed to the store
        AlreadyCredited,  // this transaction was credited before: confirmed, nothing else
        Refused,          // refused (even when the text says "already"): left pending at the store
    };

    // The platform store; none leaves purchases unavailable. Registered on the next catalogue.
    void SetStore(std::unique_ptr<IapStore> store);
    IapStore* Store() const { return store.get(); }
    bool AreIapsAvailable() const { return store && initialized; }

    void PurchaseProduct(const std::string& productSku, OnSuccess onSuccess, OnError onError) override;
    // A web-store purchase completed; data is the host's user answer (a trigger only).
    void OnHandleXSollaReceipt(const std::string& data);

    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    ProcessingResult ProcessPurchase(const IapStorePurchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, IapPurchaseFailureReason reason) override;
    void OnDeferredPurchase(const std::string& productId) override;

    std::optional<ReceiptOutcome> OutcomeOf(const std::string& transactionId) const;
    std::shared_ptr<ApiShopIap> IapBySku(const std::string& sku) const;

    // The rewards a change of user record grants: more coins, more gems, new licences, more packs.
    static std::vector<ApiUserReward> RewardsBetween(const ApiUser& before, const ApiUser& after);

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    struct Request {
        std::string sku;
        OnSuccess onSuccess;
        OnError onError;
    };

    void OnShopDataUpdated(const ShopDataUpdatedEvent& e);
    void OnReceiptCredited(const std::string& transactionId, const std::string& sku, const ApiBuyResponse& answer);
    void OnReceiptRefused(const std::string& transactionId, const std::string& message);
    void ApplyWebStoreUser(const ApiUser& before, const ApiUser& after);
    std::optional<Request> TakeRequest(const std::string& sku);
    void RememberCredited(const std::string& transactionId);
    void RefreshCatalogue();

    std::map<int32_t, std::shared_ptr<ApiShopIap>> iaps;
    std::map<std::string, std::shared_ptr<ApiShopIap>> iapsFromSkus;
    std::map<int32_t, std::string> iapsToSkus;
    std::map<std::string, std::string> iapsToXSollaId;
    std::map<std::string, int64_t> iapsToDiscordIds;
    std::map<std::string, int32_t> iapsToSteamIds;

    std::unique_ptr<IapStore> store;
    bool initialized = false;
    std::deque<Request> openRequests;
    std::map<std::string, Request> requestsByTransaction;
    std::map<std::string, ReceiptOutcome> outcomes;
    std::set<std::string> creditedTransactions;
};
