/*
 * Each record lists its JSON fields once in a static template that hands names and members to a
 * visitor. Self is deduced, so the same list works for const and mutable records.
 */
#pragma once
// The login SDK's backend records.
#include <cstdint>
#include <string>

namespace ZeltLoginSdk {

struct ApiResponse {
    std::string status{};
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("status", s.status);
    }
};

struct ApiErrorResponse : ApiResponse {
    std::string message{};
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        // This JsonFields hides the base's, so the base must be called explicitly or status would
        // be left out.
        ApiResponse::JsonFields(v, s);
        v("message", s.message);
    }
};

struct ApiUser {
    int32_t id = 0;
    std::string key{};  // the user key: never logged
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("key", s.key);
    }
};

struct ApiUserResponse : ApiResponse {
    ApiUser user{};
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
        v("user", s.user);
    }
};

}  // namespace ZeltLoginSdk
