/*
 * Gathers the shop's item, pack, purchase and deal lists in one answer beside the envelope. Each
 * list starts empty and sandbox starts false, so a field that is not filled in keeps that value.
 */
#pragma once
// The catalogue as this user may see it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiShopItem.h"
#include "online/records/ApiShopPack.h"
#include "online/records/ApiShopIap.h"
#include "online/records/ApiShopDeal.h"
#include "online/records/ApiShopTimedDeal.h"

struct ApiGetShopDataResponse : ApiSuccessResponse {
    bool sandbox = false;
    std::vector<ApiShopItem> items{};
    std::vector<ApiShopPack> packs{};
    std::vector<ApiShopIap> iaps{};
    std::vector<ApiShopDeal> deals{};
    std::vector<ApiShopTimedDeal> timed_deals{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        // The visitor is passed on as an lvalue because it is used again for the lists below.
        ApiResponse::JsonFields(v, s);
        v("sandbox", s.sandbox);
        v("items", s.items);
        v("packs", s.packs);
        v("iaps", s.iaps);
        v("deals", s.deals);
        v("timed_deals", s.timed_deals);
    }
};
