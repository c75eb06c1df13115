/*
 * Adds the list of claimable reward entries to the answer envelope; it starts empty.
 */
#pragma once
// The user's reward tracks.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiUserClaimableReward.h"

struct ApiGetUserRewardsResponse : ApiSuccessResponse {
    std::vector<ApiUserClaimableReward> types{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        // Envelope fields go first, then this answer's own.
        ApiResponse::JsonFields(v, s);
        v("types", s.types);
    }
};
