/*
 * Puts a depth check and one error type around nlohmann's parser, and turns values back into text.
 * Parse scans the raw text for nesting before the parser sees it, and parser errors leave as
 * JsonReadError too.
 */
#include "core/serialization/JsonFormatter.h"

namespace {

// Nesting depth of a JSON text, counting brackets outside strings; stops early past the limit.
int NestingDepth(std::string_view s, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : s) {
        if (inString) {
            if (escaped) {
                // The character after a backslash is passed over, so an escaped quote does not end
                // the string and a bracket behind it is still not counted.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return deepest;
            }
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets are ignored here; in Parse, malformed text is left for the
            // parser to reject.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

}  // namespace

void JsonFormatter::CheckDepth(std::string_view json) {
    if (NestingDepth(json, kMaxDepth) > kMaxDepth) {
        throw JsonReadError("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
}

nlohmann::ordered_json JsonFormatter::Parse(std::string_view json) {
    CheckDepth(json);
    try {
        return nlohmann::ordered_json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonReadError(e.what());
    }
}

std::string JsonFormatter::Dump(const nlohmann::ordered_json& j, JsonFormatting formatting) {
    // An indent of -1 makes dump write everything on one line.
    int indent = formatting == JsonFormatting::Indented ? 2 : -1;
    return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
