/*
 * Pairs the user with what the session granted, on top of the status envelope.
 */
#pragma once
// Answer of a processed match session (no current operation).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserSession.h"

struct ApiUserSessionProcessResponse : ApiSuccessResponse {
    std::optional<ApiUser> user{};
    // Independent of `user`: either can be empty even when `status` is "success", so test both.
    std::optional<ApiUserSession> session{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
        v("user", s.user);
        v("session", s.session);
    }
};
