/*
 * Adds the quest list to the answer envelope; the list is empty until filled.
 */
#pragma once
// The quests available now.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiQuest.h"

struct ApiGetUserQuestsResponse : ApiSuccessResponse {
    std::vector<ApiQuest> quests{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        // Without this call the envelope's own fields would not be visited.
        ApiResponse::JsonFields(v, s);
        v("quests", s.quests);
    }
};
