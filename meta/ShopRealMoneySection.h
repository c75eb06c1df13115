#pragma once
// Entry point of the shop's real-money sections: a product is bought through the purchase
// service only by a signed-in user.
#include <functional>
#include <string>

#include "online/IapPurchaser.h"
#include "platform/engine/Component.h"

class ShopRealMoneySection : public engine::Component {
public:
    // The purchase service; none while it is not available.
    std::function<IapPurchaser*()> purchaserSource;

    // Starts the purchase of the product with that sku. A guest gets the "must be logged in"
    // toast and nothing starts. True when a purchase was started.
    bool Purchase(const std::string& sku);

protected:
    virtual void OnPurchaseSucceeded(const ApiBuyResponse&) {}
    virtual void OnPurchaseFailed(const std::string& message);
};
