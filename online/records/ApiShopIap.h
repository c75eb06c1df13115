/*
 * Describes a product priced in dollars, with its store ids and the rewards it brings. The store
 * ids are text and go to the visitor unparsed.
 */
#pragma once
// A real-money product.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiUserReward.h"

struct ApiShopIap {
    int32_t id = 0;
    std::string sku{};
    std::string name{};
    std::string type{};
    std::string xsolla_id{};
    std::string apple_id{};
    std::string google_id{};
    // A signed 64-bit value can have 19 digits, more than the 53 bits of a double hold exactly, so
    // text keeps it intact.
    std::string discord_id{};  // signed 64-bit number as text
    std::string steam_id{};    // 32-bit number as text
    // A float cannot hold an amount such as 4.99 exactly; it is stored as about 4.9899998, so
    // avoid comparing prices with ==.
    float cost_dollars = 0.0f;
    float undiscounted_cost_dollars = 0.0f;
    bool can_purchase = false;
    std::vector<ApiUserReward> rewards{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("type", s.type);
        v("xsolla_id", s.xsolla_id);
        v("apple_id", s.apple_id);
        v("google_id", s.google_id);
        v("discord_id", s.discord_id);
        v("steam_id", s.steam_id);
        v("cost_dollars", s.cost_dollars);
        v("undiscounted_cost_dollars", s.undiscounted_cost_dollars);
        v("can_purchase", s.can_purchase);
        v("rewards", s.rewards);
    }
};
