/*
 * Links a pack to one item it may contain, naming the item by both number and sku. It carries no
 * odds or quantity.
 */
#pragma once
// A possible content of a pack.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiShopPackReward {
    int32_t id = 0;
    int32_t pack_id = 0;
    int32_t item_id = 0;
    std::string item_sku{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("pack_id", s.pack_id);
        v("item_id", s.item_id);
        v("item_sku", s.item_sku);
    }
};
