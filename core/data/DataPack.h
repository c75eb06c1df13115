/*
 * A plain record of a pack's id and names, without the Clone() that DataCore gives to other
 * records.
 */
#pragma once

#include <cstdint>
#include <string>

// A shop pack.
struct DataPack {
    int32_t id = 0;
    std::string sku;
    std::string name;
    std::string internalName;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("internalName", s.internalName);
    }
};
