#pragma once
// What the purchase service needs of a platform store: register consumable products, start a
// purchase, and confirm a completed purchase once the backend has credited it. The store reports
// back through its listener, on the main thread.
#include <map>
#include <string>
#include <vector>

struct IapStoreProduct {
    std::string id;                               // the catalogue sku
    std::map<std::string, std::string> storeIds;  // store name ("AppleAppStore", "GooglePlay") -> id there
};

struct IapStorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;  // forwarded whole, never read
};

enum class IapPurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* IapPurchaseFailureReasonName(IapPurchaseFailureReason reason);

class IapStoreListener {
public:
    enum class ProcessingResult { Complete, Pending };
    virtual ~IapStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual ProcessingResult ProcessPurchase(const IapStorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, IapPurchaseFailureReason reason) = 0;
    // A purchase that waits for the account holder's approval (reported later as completed).
    virtual void OnDeferredPurchase(const std::string& productId) = 0;
};

class IapStore {
public:
    virtual ~IapStore() = default;
    virtual void Initialize(IapStoreListener* listener, const std::vector<IapStoreProduct>& products) = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};
