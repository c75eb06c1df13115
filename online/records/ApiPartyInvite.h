#pragma once
// An invitation to a party.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiPartyInvite {
    std::string name{};  // the inviter
    std::string key{};   // the party key

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("name", s.name);
        v("key", s.key);
    }
};
