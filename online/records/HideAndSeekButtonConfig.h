#pragma once
// Whether and until when the main menu offers hide and seek.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiDate.h"

struct HideAndSeekButtonConfig {
    bool is_active = false;
    std::optional<ApiDate> active_until{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("is_active", s.is_active);
        v("active_until", s.active_until);
    }
};
