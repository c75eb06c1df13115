/*
 * Lists the experience, levels and rewards of a session as gains, in contrast to ApiUser, whose
 * `experience` and `level` describe the user as a whole.
 */
#pragma once
// What a finished match session granted.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiUserReward.h"

struct ApiUserSession {
    int32_t experience_gained = 0;
    int32_t levels_gained = 0;
    std::vector<ApiUserReward> rewards{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("experience_gained", s.experience_gained);
        v("levels_gained", s.levels_gained);
        v("rewards", s.rewards);
    }
};
