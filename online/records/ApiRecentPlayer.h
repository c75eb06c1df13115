#pragma once
// A recently met player (not used by the client).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiRecentPlayer {
    std::string name{};
    std::string friend_code{};
    uint32_t last_seen = 0;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("name", s.name);
        v("friend_code", s.friend_code);
        v("last_seen", s.last_seen);
    }
};
