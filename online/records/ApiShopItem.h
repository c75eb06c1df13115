/*
 * Describes one item with its coin and gem prices and its ownership and purchase flags.
 * ApiUserLicense::item_id refers to `id`, so a user's licenses are matched to items through it.
 */
#pragma once
// A catalogue item.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiShopItem {
    int32_t id = 0;
    std::string sku{};
    std::string name{};
    std::string type{};
    std::string category{};  // "Cosmetic", "Pet" or "Dance"
    std::string rarity{};
    int32_t cost_coins = 0;
    int32_t cost_gems = 0;
    // While this is true, ownership cannot be judged from the user's licenses alone.
    bool is_stock = false;  // owned by everyone
    bool can_purchase = false;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("type", s.type);
        v("category", s.category);
        v("rarity", s.rarity);
        v("cost_coins", s.cost_coins);
        v("cost_gems", s.cost_gems);
        v("is_stock", s.is_stock);
        v("can_purchase", s.can_purchase);
    }
};
