#pragma once
// The fishing part of the user's storage. The inventory and collection entries are kept as
// generic JSON values: their item records belong to the fishing mode.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/records/ApiResponse.h"

struct ApiUserFishingStorageResponse : ApiSuccessResponse {
    std::optional<int32_t> fishingExperience{};
    std::optional<int32_t> fishingCredits{};
    std::vector<nlohmann::json> fishingInventory{};
    nlohmann::json fishingEquipped = nlohmann::json::object();    // fishing type -> byte
    nlohmann::json fishingCollection = nlohmann::json::object();  // byte -> collection item

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
        v("fishingExperience", s.fishingExperience);
        v("fishingCredits", s.fishingCredits);
        v("fishingInventory", s.fishingInventory);
        v("fishingEquipped", s.fishingEquipped);
        v("fishingCollection", s.fishingCollection);
    }
};

// The same fields as a request body.
struct ApiUserFishingStorageRequest : ApiRequest {
    int32_t fishingExperience = 0;
    int32_t fishingCredits = 0;
    std::vector<nlohmann::json> fishingInventory{};
    nlohmann::json fishingEquipped = nlohmann::json::object();
    nlohmann::json fishingCollection = nlohmann::json::object();

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("fishingExperience", s.fishingExperience);
        v("fishingCredits", s.fishingCredits);
        v("fishingInventory", s.fishingInventory);
        v("fishingEquipped", s.fishingEquipped);
        v("fishingCollection", s.fishingCollection);
    }
};
