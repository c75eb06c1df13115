/*
 * Holds a friend as received, with text fields empty by default; the getters supply parsed or
 * fallback values without changing the record.
 */
#pragma once
// A friend of the user.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiFriend {
    std::string id{};  // user id as decimal text
    std::string friend_code{};
    std::string name{};
    std::string avatar{};
    std::string status{};  // a PlayerStatusEnum name

    int32_t GetId() const;
    bool HasFriendCode() const;
    std::string GetUserNameCode() const;
    std::string GetUserName() const;
    std::string GetFullUserName() const;
    std::string GetAvatar() const;

    // Self is deduced, so the same field list can serve a const record as well as a mutable one.
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("friend_code", s.friend_code);
        v("name", s.name);
        v("avatar", s.avatar);
        v("status", s.status);
    }
};
