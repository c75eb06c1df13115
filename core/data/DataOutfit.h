#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"

// A complete appearance.
struct DataOutfit {
    int32_t id = 0;
    std::vector<int32_t> cosmeticsIds;
    DataCosmeticGender gender = DataCosmeticGender::Male;
    // Absent until given or built from cosmeticsIds; an unknown id is an empty (null) entry.
    std::optional<std::vector<std::shared_ptr<const DataCosmetic>>> cosmetics;

    // cosmetics, built once from cosmeticsIds through the data service when absent.
    const std::vector<std::shared_ptr<const DataCosmetic>>& GetCosmetics();

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("cosmeticsIds", s.cosmeticsIds);
        v("gender", s.gender);
        v("cosmetics", s.cosmetics);
    }
};
