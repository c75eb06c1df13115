/*
 * Plays the store's side of a purchase in memory. A known product gets a generated receipt and
 * goes to the listener, whose answer files it under pending or confirmed; ConfirmPendingPurchase
 * later moves it from one to the other. Initialize must come first, since it supplies both the
 * listener and the known products.
 */
#include "online/TestIapStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

void TestIapStore::Initialize(IapStoreListener* l, const std::vector<IapStoreProduct>& products) {
    ++initializations;
    listener = l;
    registered = products;
    if (!listener) return;
    if (failInitialization)
        listener->OnInitializeFailed("NoProductsAvailable");
    else
        listener->OnInitialized();
}

// Held ids are queued before the product check, so an unknown one fails only on release.
void TestIapStore::Purchase(const std::string& productId) {
    if (holdPurchases) {
        held.push_back(productId);
        return;
    }
    const bool known =
        std::any_of(registered.begin(), registered.end(), [&](const IapStoreProduct& p) { return p.id == productId; });
    if (!known) {
        Fail(productId, IapPurchaseFailureReason::ProductUnavailable);
        return;
    }
    IapStorePurchase purchase;
    purchase.productId = productId;
    purchase.transactionId = "test-" + std::to_string(nextTransaction++);
    purchase.receipt =
        nlohmann::json{{"Store", "TestStore"}, {"TransactionID", purchase.transactionId}, {"Payload", productId}}
            .dump();
    Deliver(purchase);
}

void TestIapStore::CompleteHeld() {
    // Must be cleared first, or Purchase would queue the ids again.
    holdPurchases = false;
    auto ids = std::move(held);
    held.clear();
    for (const auto& id : ids) Purchase(id);
}

// Filed only after ProcessPurchase returns, so a confirmation has to come later than that call.
void TestIapStore::Deliver(const IapStorePurchase& purchase) {
    if (!listener) return;
    if (listener->ProcessPurchase(purchase) == IapStoreListener::ProcessingResult::Pending)
        pending.push_back(purchase);
    else
        confirmed.push_back(purchase.transactionId);
}

void TestIapStore::Redeliver(const IapStorePurchase& purchase) {
    // Removing the old entry first keeps a purchase that stays pending from being listed twice.
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const IapStorePurchase& p) { return p.transactionId == purchase.transactionId; }),
                  pending.end());
    Deliver(purchase);
}

void TestIapStore::Fail(const std::string& productId, IapPurchaseFailureReason reason) {
    if (listener) listener->OnPurchaseFailed(productId, reason);
}

void TestIapStore::ConfirmPendingPurchase(const std::string& transactionId) {
    auto it = std::find_if(pending.begin(), pending.end(),
                           [&](const IapStorePurchase& p) { return p.transactionId == transactionId; });
    if (it == pending.end()) return;
    pending.erase(it);
    confirmed.push_back(transactionId);
}
