/*
 * Ties a rarity to an integer weight and a required level; the data service looks the weight up by
 * rarity and takes the first match.
 */
#pragma once

#include <cstdint>

#include "core/data/DataCore.h"
#include "core/data/DataRarity.h"

// Relative chance of a fish rarity.
struct DataFishingSpawnRate : DataCore<DataFishingSpawnRate> {
    DataRarity rarity = DataRarity::None;
    int32_t value = 0;
    int32_t requiredLevel = 0;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("rarity", s.rarity);
        v("value", s.value);
        v("requiredLevel", s.requiredLevel);
    }
};
