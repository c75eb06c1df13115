#pragma once
// A party of the live gateway.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiPartyPlayer.h"

struct ApiParty {
    std::string key{};
    uint64_t created = 0;
    uint64_t updated = 0;
    std::string platform{};
    std::string version{};
    std::string region{};
    std::string state{};  // "waiting" while searching is possible
    std::string mode{};
    std::vector<ApiPartyPlayer> players{};

    // True when two or more players are in and any version differs from the first player's.
    bool HasVersionMismatch() const;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("key", s.key);
        v("created", s.created);
        v("updated", s.updated);
        v("platform", s.platform);
        v("version", s.version);
        v("region", s.region);
        v("state", s.state);
        v("mode", s.mode);
        v("players", s.players);
    }
};
