/*
 * Tells listeners on the event bus which product was credited, by its sku.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserClaimableReward.h"

// A real-money purchase was credited.
struct UserIapPurchasedEvent : GameEvent {
    std::string productSku;
};
