#pragma once
// A friend's invitation to a lobby.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiServerInvitation {
    std::string name{};  // the inviter's friend code
    std::string shareCode{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("name", s.name);
        v("shareCode", s.shareCode);
    }
};
