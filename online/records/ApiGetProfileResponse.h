/*
 * Joins the answer envelope with an owner that may be absent and integer statistics keyed by name.
 */
#pragma once
// A profile: its owner and statistics.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiUser.h"

struct ApiGetProfileResponse : ApiSuccessResponse {
    std::optional<ApiUser> user{};
    std::map<std::string, int32_t> stats{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        // This JsonFields hides the inherited one, so the envelope must be visited explicitly.
        ApiResponse::JsonFields(v, s);
        v("user", s.user);
        v("stats", s.stats);
    }
};
