/*
 * Joins the user, the granted rewards and a short state of the track in one answer. The track
 * fields share their names with ApiUserClaimableReward, but the token counters are not among them.
 */
#pragma once
// The result of a reward claim and the track after it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserReward.h"
#include "online/records/ApiDate.h"

// Derives from ApiResponse directly, so code that takes an ApiSuccessResponse does not accept it.
struct ApiUserRewardsClaimResponse : ApiResponse {
    std::optional<ApiUser> user{};
    std::vector<ApiUserReward> rewards{};
    bool is_available = false;
    int32_t claimed = 0;
    int32_t total = 0;
    std::optional<ApiDate> next_at{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
        v("user", s.user);
        v("rewards", s.rewards);
        v("is_available", s.is_available);
        v("claimed", s.claimed);
        v("total", s.total);
        v("next_at", s.next_at);
    }
};
