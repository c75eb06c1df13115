/*
 * Bundles the optional parts of a session start: patch notes, two menu button settings and the
 * shop. An empty button setting differs from a present one whose `is_active` is false.
 */
#pragma once
// Optional extras of a session start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiPatchNotes.h"
#include "online/records/HideAndSeekButtonConfig.h"
#include "online/records/FishingButtonConfig.h"
#include "online/ShopConfiguration.h"

struct ApiSessionStartExtra {
    std::optional<ApiPatchNotes> patch_notes{};
    std::optional<HideAndSeekButtonConfig> hide_and_seek{};
    std::optional<FishingButtonConfig> fishing{};
    bool shop_enabled = false;
    // Separate from `shop_enabled`: the flag can be true while this is empty, so test both.
    std::optional<ShopConfiguration> shop_config{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("patch_notes", s.patch_notes);
        v("hide_and_seek", s.hide_and_seek);
        v("fishing", s.fishing);
        v("shop_enabled", s.shop_enabled);
        v("shop_config", s.shop_config);
    }
};
