/*
 * Pairs a byte id with a colour code that is kept as text and converted on each parsed() call, so
 * a changed code takes effect at once.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/data/DataCore.h"
#include "core/data/DataEngineTypes.h"

// A player colour.
struct DataColor : DataCore<DataColor> {
    uint8_t id = 0;
    std::string code;  // hexadecimal colour
    std::string internalName;

    engine::Color parsed() const { return DataHexColor(code); }

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("code", s.code);
        v("internalName", s.internalName);
    }
};
