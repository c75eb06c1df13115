#pragma once
// Whether the main menu offers fishing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FishingButtonConfig {
    bool is_active = false;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("is_active", s.is_active);
    }
};
