/*
 * Keeps the request's raw texts, the id included, while the getters replace empty ones for
 * display.
 */
#pragma once
// A pending friend request.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiFriendRequest {
    std::string id{};
    std::string friend_code{};
    std::string name{};
    std::string avatar{};
    std::string sent{};

    std::string GetFullFriendRequestname() const;
    std::string GetAvatar() const;

    // The strings passed to the visitor are the JSON keys, so renaming a member must not change
    // them.
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("friend_code", s.friend_code);
        v("name", s.name);
        v("avatar", s.avatar);
        v("sent", s.sent);
    }
};
