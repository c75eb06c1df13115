#pragma once
// The signed-in user as the backend sends it; `key` is the session credential.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiUserLicense.h"
#include "online/records/ApiUserPack.h"
#include "online/records/ApiUserIap.h"

struct ApiUser {
    int32_t id = 0;     // 0 never names a user
    std::string key{};  // credential: never logged
    std::string provider{};
    std::string identifier{};
    std::string name{};
    std::string email{};
    std::optional<std::string> friend_code{};  // "name#code"; absent or empty until chosen
    std::string avatar{};
    std::string avatar_ingame{};
    int32_t experience = 0;
    int32_t level = 0;
    int32_t coins = 0;
    int32_t gems = 0;
    std::vector<ApiUserPack> packs{};
    std::vector<ApiUserLicense> licenses{};
    std::vector<ApiUserIap> iaps{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("key", s.key);
        v("provider", s.provider);
        v("identifier", s.identifier);
        v("name", s.name);
        v("email", s.email);
        v("friend_code", s.friend_code);
        v("avatar", s.avatar);
        v("avatar_ingame", s.avatar_ingame);
        v("experience", s.experience);
        v("level", s.level);
        v("coins", s.coins);
        v("gems", s.gems);
        v("packs", s.packs);
        v("licenses", s.licenses);
        v("iaps", s.iaps);
    }
};
