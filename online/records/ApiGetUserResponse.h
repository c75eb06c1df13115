/*
 * Wraps one user record in the answer envelope.
 */
#pragma once
// Answer carrying the complete user record.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiUser.h"

struct ApiGetUserResponse : ApiSuccessResponse {
    // Unset until filled, so check it before use.
    std::optional<ApiUser> user{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
        v("user", s.user);
    }
};
