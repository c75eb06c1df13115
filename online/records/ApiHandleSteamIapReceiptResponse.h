/*
 * Adds no field to the success answer, so a visitor meets only `status`, forwarded to the
 * ApiResponse version.
 */
#pragma once
// Answer of a Steam purchase validation.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiResponse.h"

struct ApiHandleSteamIapReceiptResponse : ApiSuccessResponse {
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
    }
};
