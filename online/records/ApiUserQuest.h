/*
 * Tracks a user's progress value on a quest, with separate completed and claimed flags.
 */
#pragma once
// The user's progress on one quest.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiUserQuest {
    int32_t id = 0;
    int32_t user_id = 0;
    int32_t quest_id = 0;
    int32_t value = 0;
    // Stored and not worked out from `value`, so raising `value` leaves it unchanged.
    bool is_completed = false;
    bool has_claimed = false;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("user_id", s.user_id);
        v("quest_id", s.quest_id);
        v("value", s.value);
        v("is_completed", s.is_completed);
        v("has_claimed", s.has_claimed);
    }
};
