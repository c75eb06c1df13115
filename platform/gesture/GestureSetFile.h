#pragma once
// The gesture-set file: a JSON array of records {"name", "points": [{"X", "Y", "Z", "intX",
// "intY"}], "length"}; every record becomes a normalised template, in file order. One record
// alone is a gesture file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gesture/QPointCloudRecognizer.h"

namespace gesture {

class GestureSetFile {
public:
    // The templates, or nullopt with the reason in *error (not JSON, null, not an array, a record
    // of the wrong shape).
    static std::optional<std::vector<Gesture>> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<Gesture> ParseOne(std::string_view text, std::string* error = nullptr);
};

}  // namespace gesture
