/*
 * Describes a deal bound to one user, with its price, limit and rewards. The end date is
 * `expires_at` here but `expires` in ApiShopTimedDeal, so the two records cannot share code that
 * reads it by name.
 */
#pragma once
// A deal offered to one user.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiDate.h"
#include "online/records/ApiUserReward.h"

struct ApiShopUserDeal {
    int32_t id = 0;
    // Stays in place when the visitor assigns nothing, unlike the sku of the other offers, which
    // starts empty.
    std::string sku = "user_deal";
    int32_t user_id = 0;
    std::optional<ApiDate> expires_at{};
    int32_t cost_coins = 0;
    int32_t cost_gems = 0;
    int32_t limit = 0;
    bool can_purchase = false;
    std::vector<ApiUserReward> rewards{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("user_id", s.user_id);
        v("expires_at", s.expires_at);
        v("cost_coins", s.cost_coins);
        v("cost_gems", s.cost_gems);
        v("limit", s.limit);
        v("can_purchase", s.can_purchase);
        v("rewards", s.rewards);
    }
};
