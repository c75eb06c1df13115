/*
 * Describes a deal with current and undiscounted prices in two currencies and an optional time
 * window. It repeats the ApiShopOffer fields instead of deriving from that template, so a field
 * added there does not appear here.
 */
#pragma once
// A deal offered until `expires`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiDate.h"
#include "online/records/ApiUserReward.h"

struct ApiShopTimedDeal {
    int32_t id = 0;
    std::string sku{};
    std::string name{};
    int32_t cost_coins = 0;
    int32_t cost_gems = 0;
    int32_t undiscounted_cost_coins = 0;
    int32_t undiscounted_cost_gems = 0;
    bool can_purchase = false;
    std::optional<ApiDate> created{};
    // Can be empty, in which case the record gives no end; test it before comparing it with the
    // clock.
    std::optional<ApiDate> expires{};
    std::vector<ApiUserReward> rewards{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("cost_coins", s.cost_coins);
        v("cost_gems", s.cost_gems);
        v("undiscounted_cost_coins", s.undiscounted_cost_coins);
        v("undiscounted_cost_gems", s.undiscounted_cost_gems);
        v("can_purchase", s.can_purchase);
        v("created", s.created);
        v("expires", s.expires);
        v("rewards", s.rewards);
    }
};
