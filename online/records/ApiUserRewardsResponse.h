#pragma once
// Answer that carries the updated user and the rewards it was given.
#include <optional>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserReward.h"

struct ApiUserRewardsResponse : ApiSuccessResponse {
    std::optional<ApiUser> user{};
    std::vector<ApiUserReward> rewards{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
        v("user", s.user);
        v("rewards", s.rewards);
    }
};
