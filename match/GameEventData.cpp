/*
 * Turns the JSON text of a game event into a small record holding one player id. Both parsers go
 * through one shared byte reader, which returns nothing and fills in the error text on bad input;
 * on success the error text is left untouched.
 */
#include "match/GameEventData.h"

#include <nlohmann/json.hpp>

namespace {

// The byte field `key` of the JSON object `json`.
std::optional<uint8_t> ReadByte(std::string_view json, const char* key, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value to
    // test for.
    const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto it = doc.find(key);
    // A missing key and a value of the wrong type share one message; 3.0 and "3" are both refused.
    if (it == doc.end() || !it->is_number_integer()) {
        error = std::string("no ") + key;
        return std::nullopt;
    }
    // The value is read wide and narrowed only after the check, since a direct cast would turn 256
    // into 0 and -1 into 255.
    const auto value = it->get<int64_t>();
    if (value < 0 || value > 255) {
        error = std::string(key) + " " + std::to_string(value) + " out of range";
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

}  // namespace

std::optional<GameEventDataBodyReported> GameEventDataBodyReported::FromJson(std::string_view json,
                                                                             std::string& error) {
    const auto id = ReadByte(json, "reporterId", error);
    if (!id) return std::nullopt;
    return GameEventDataBodyReported{*id};
}

std::optional<GameEventDataMeetingCalled> GameEventDataMeetingCalled::FromJson(std::string_view json,
                                                                               std::string& error) {
    const auto id = ReadByte(json, "callerId", error);
    if (!id) return std::nullopt;
    return GameEventDataMeetingCalled{*id};
}
