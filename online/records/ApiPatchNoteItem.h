#pragma once
// One entry of the patch notes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiPatchNoteItem {
    std::string title{};
    std::string description{};
    std::string image{};  // the picture address

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("title", s.title);
        v("description", s.description);
        v("image", s.image);
    }
};
