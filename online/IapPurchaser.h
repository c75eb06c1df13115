#pragma once
// What the shop's real-money sections need of the purchase service: start the purchase of the
// product with a sku; exactly one of the callbacks answers.
#include <functional>
#include <string>

#include "online/records/ApiBuyResponse.h"

class IapPurchaser {
public:
    using OnSuccess = std::function<void(const ApiBuyResponse&)>;
    using OnError = std::function<void(const std::string& message)>;

    virtual ~IapPurchaser() = default;
    virtual void PurchaseProduct(const std::string& productSku, OnSuccess onSuccess, OnError onError) = 0;
};
