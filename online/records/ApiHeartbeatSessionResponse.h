#pragma once
// Answer of a session heartbeat (no current operation).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"

struct ApiHeartbeatSessionResponse : ApiSuccessResponse {
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
    }
};
