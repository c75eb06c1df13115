#pragma once
// Answer of a reward claim (no current operation).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserReward.h"

struct ApiClaimRewardResponse : ApiSuccessResponse {
  std::optional<ApiUser> user{};
  std::vector<ApiUserReward> rewards{};

  template <class V, class Self>
  static void JsonFields(V&& v, Self& s) {
    ApiResponse::JsonFields(v, s);
    v("user", s.user);
    v("rewards", s.rewards);
  }
};
