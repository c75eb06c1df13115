/*
 * Groups patch note entries under one id and title. The visitor gets the whole vector and must
 * handle the ApiPatchNoteItem elements itself.
 */
#pragma once
// Patch notes of the session start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiPatchNoteItem.h"

struct ApiPatchNotes {
    std::string id{};
    std::string title{};
    std::vector<ApiPatchNoteItem> items{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("title", s.title);
        v("items", s.items);
    }
};
