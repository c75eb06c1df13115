#pragma once
// One owned shop item.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiUserLicense {
    int32_t id = 0;
    int32_t item_id = 0;  // the ApiShopItem id owned
    int32_t quantity = 0;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("item_id", s.item_id);
        v("quantity", s.quantity);
    }
};
