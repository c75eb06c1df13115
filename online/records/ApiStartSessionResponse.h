/*
 * Extends the status envelope with the session's flags and extras, both optional.
 */
#pragma once
// Answer of the session start.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"
#include "online/records/ApiSessionStartConfig.h"
#include "online/records/ApiSessionStartExtra.h"

struct ApiStartSessionResponse : ApiSuccessResponse {
    std::optional<ApiSessionStartConfig> config{};
    std::optional<ApiSessionStartExtra> extra{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        // Must be forwarded by hand, since this JsonFields hides the inherited one; without the
        // call `status` would stay empty and IsSuccess() would be false.
        ApiResponse::JsonFields(v, s);
        v("config", s.config);
        v("extra", s.extra);
    }
};
