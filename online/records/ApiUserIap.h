/*
 * Records a purchase by linking a user id to a product id, with the dollar amount kept beside them
 * in the same record.
 */
#pragma once
// One real-money purchase.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiUserIap {
    int32_t id = 0;
    int32_t user_id = 0;
    int32_t iap_id = 0;
    float cost_dollars = 0.0f;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("user_id", s.user_id);
        v("iap_id", s.iap_id);
        v("cost_dollars", s.cost_dollars);
    }
};
