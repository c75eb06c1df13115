/*
 * A base in the CRTP style: it hands T on to DataCore, so Clone() returns the derived record, and
 * gives each derived record the same five JSON fields.
 */
#pragma once
// The fields shared by the pet and emote catalogue entries.
#include <cstdint>
#include <string>

#include "core/data/DataCore.h"
#include "core/data/DataRarity.h"

template <class T>
struct DataCatalogEntry : DataCore<T> {
    int32_t id = 0;
    std::string sku;
    std::string name;
    std::string internalName;
    DataRarity rarity = DataRarity::None;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("internalName", s.internalName);
        v("rarity", s.rarity);
    }
};
