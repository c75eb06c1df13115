/*
 * A plain record tied to a map by mapId, with JsonFields pairing each JSON key with its member; it
 * has no DataCore base.
 */
#pragma once

#include <cstdint>
#include <string>

// A vent animation of a map.
struct DataVentAnimation {
    int32_t id = 0;
    int32_t mapId = 0;
    std::string name;
    std::string clipToOverride;
    std::string internalName;  // animation resource

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("mapId", s.mapId);
        v("name", s.name);
        v("clipToOverride", s.clipToOverride);
        v("internalName", s.internalName);
    }
};
