/*
 * Describes a map by its ids, its template names and the calibration of its minimap. The
 * calibration is a list, so a map can have several areas, each with its own three vectors.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/DataCore.h"
#include "core/data/DataEngineTypes.h"

// One calibration area of a map's minimap.
struct DataMapMinimap {
    // As a Vector2 it keeps the ground point's z in its y member.
    engine::Vector2 worldOffset{};  // x and z of a ground point
    engine::Vector2 worldToLocal{};
    engine::Vector2 localOffset{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("worldOffset", s.worldOffset);
        v("worldToLocal", s.worldToLocal);
        v("localOffset", s.localOffset);
    }
};

struct DataMap : DataCore<DataMap> {
    int32_t id = 0;
    std::string sku;
    std::string name;
    std::vector<DataMapMinimap> minimap;
    // The JSON key has this same spelling, so a rename of the member has to leave the key alone to
    // read the same data.
    std::string votedTemplated;
    std::string noVotedTemplated;
    std::string ufoTemplate;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("minimap", s.minimap);
        v("votedTemplated", s.votedTemplated);
        v("noVotedTemplated", s.noVotedTemplated);
        v("ufoTemplate", s.ufoTemplate);
    }
};
