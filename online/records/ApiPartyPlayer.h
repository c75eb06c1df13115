/*
 * Holds one player's gateway data as plain values and lists them for a visitor under their JSON
 * names. ApiParty keeps these records in a vector and compares their `version` strings.
 */
#pragma once
// A member of a party.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiPartyPlayer {
    std::string id{};  // gateway connection id
    std::string socketHash{};
    std::string userId{};
    std::string userFriendCode{};
    std::string platform{};
    std::string version{};
    std::string region{};
    std::string name{};
    std::string avatar{};
    bool isLeader = false;

    // `avatar`, or "avatar-default" when empty.
    std::string GetAvatar() const;

    // Self is deduced, so the same list accepts a const record that is only read and a mutable one
    // that is filled.
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("socketHash", s.socketHash);
        v("userId", s.userId);
        v("userFriendCode", s.userFriendCode);
        v("platform", s.platform);
        v("version", s.version);
        v("region", s.region);
        v("name", s.name);
        v("avatar", s.avatar);
        v("isLeader", s.isLeader);
    }
};
