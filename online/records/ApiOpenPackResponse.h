#pragma once
// Answer of opening a pack.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserReward.h"

struct ApiOpenPackResponse : ApiSuccessResponse {
  std::optional<ApiUser> user{};
  std::vector<ApiUserReward> rewards{};

  template <class V, class Self>
  static void JsonFields(V&& v, Self& s) {
    ApiResponse::JsonFields(v, s);
    v("user", s.user);
    v("rewards", s.rewards);
  }
};
