#pragma once
// The fields shared by the catalogue's deals and packs; they differ in the kind of reward.
#include <cstdint>
#include <string>
#include <vector>

template <class Reward>
struct ApiShopOffer {
    int32_t id = 0;
    std::string sku{};
    std::string name{};
    int32_t cost_coins = 0;
    int32_t cost_gems = 0;
    bool can_purchase = false;
    std::vector<Reward> rewards{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("cost_coins", s.cost_coins);
        v("cost_gems", s.cost_gems);
        v("can_purchase", s.can_purchase);
        v("rewards", s.rewards);
    }
};
