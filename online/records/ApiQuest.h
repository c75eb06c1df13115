/*
 * Describes a quest, its rewards and, where given, the user's own progress on it. Both dates and
 * the progress are optional, so test them before dereferencing.
 */
#pragma once
// A quest; mode "Any" is claimed through the backend.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiDate.h"
#include "online/records/ApiUserReward.h"
#include "online/records/ApiUserQuest.h"

struct ApiQuest {
    int32_t id = 0;
    std::string name{};
    std::string mode{};
    std::string stat_key{};
    int32_t required = 0;
    std::vector<ApiUserReward> rewards{};
    std::optional<ApiDate> created{};
    std::optional<ApiDate> ends{};
    // Empty means no progress record was given, which differs from a present one whose `value` is
    // 0.
    std::optional<ApiUserQuest> personal{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("name", s.name);
        v("mode", s.mode);
        v("stat_key", s.stat_key);
        v("required", s.required);
        v("rewards", s.rewards);
        v("created", s.created);
        v("ends", s.ends);
        v("personal", s.personal);
    }
};
