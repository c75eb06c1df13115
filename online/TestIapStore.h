#pragma once
// A store for tests and development: purchases complete at once with a receipt the stand-in
// backend reads ({"Store":"TestStore","TransactionID":...,"Payload": the product id}); it keeps
// what was registered, bought and confirmed.
#include <set>
#include <string>
#include <vector>

#include "online/IapStore.h"

class TestIapStore : public IapStore {
public:
    void Initialize(IapStoreListener* listener, const std::vector<IapStoreProduct>& products) override;
    void Purchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    // Reports a purchase again (as after a restart with the purchase still pending).
    void Redeliver(const IapStorePurchase& purchase);
    void Fail(const std::string& productId, IapPurchaseFailureReason reason);

    bool failInitialization = false;
    // When set, purchases only complete on Complete().
    bool holdPurchases = false;
    void CompleteHeld();

    std::vector<IapStoreProduct> registered;
    std::vector<IapStorePurchase> pending;
    std::vector<std::string> confirmed;
    int initializations = 0;

private:
    void Deliver(const IapStorePurchase& purchase);

    IapStoreListener* listener = nullptr;
    std::vector<std::string> held;
    int nextTransaction = 1;
};
