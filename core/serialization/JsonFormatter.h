#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/serialization/JsonFields.h"

enum class JsonFormatting { None, Indented };

// JSON text to records and back. Reading keeps document order (ordered objects), ignores
// unknown members and keeps defaults for missing ones; every failure is a JsonReadError.
class JsonFormatter {
public:
    // Deeper nesting than this is refused before parsing (keeps recursion bounded).
    static constexpr int kMaxDepth = 128;

    // Raises JsonReadError for a text nested deeper than kMaxDepth.
    static void CheckDepth(std::string_view json);

    // Parses a JSON text; refuses malformed text and nesting over kMaxDepth.
    static nlohmann::ordered_json Parse(std::string_view json);

    // Serialises a parsed value; invalid UTF-8 in strings is replaced, never thrown.
    static std::string Dump(const nlohmann::ordered_json& j, JsonFormatting formatting);

    template <class T>
    static T FromJson(std::string_view json) {
        T out{};
        ReadJson(Parse(json), out);
        return out;
    }

    template <class T>
    static std::string ToJson(const T& obj) {
        return ToJson(obj, JsonFormatting::None);
    }

    template <class T>
    static std::string ToJson(const T& obj, JsonFormatting formatting) {
        return Dump(WriteJson<nlohmann::ordered_json>(obj), formatting);
    }
};
