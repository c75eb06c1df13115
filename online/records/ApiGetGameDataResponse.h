#pragma once
// The game data document with the answer envelope.
#include "core/data/GameDataDocument.h"
#include "online/records/ApiResponse.h"

struct ApiGetGameDataResponse : ApiSuccessResponse, GameDataDocument {
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
        GameDataDocument::JsonFields(v, s);
    }
};
