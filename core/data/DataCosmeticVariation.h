#pragma once

#include <string>
#include <vector>

#include "core/data/DataEngineTypes.h"

// A colour variation of a cosmetic or of a fish's body.
struct DataCosmeticVariation {
    std::string code;  // hexadecimal colour
    std::vector<float> values;
    engine::Vector3 rgbDeviation{1.0f, 1.0f, 1.0f};

    engine::Color parsed() const { return DataHexColor(code); }

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("code", s.code);
        v("values", s.values);
        v("rgbDeviation", s.rgbDeviation);
    }
};
