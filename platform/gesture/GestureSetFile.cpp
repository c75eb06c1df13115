/*
 * Turns JSON text into gestures, checking the shape of the data before reading it. Both entry
 * points go through Load, which rejects broken or null documents, and then through ReadRecord,
 * which collects the raw points and lets the Gesture constructor normalise them. The checks report
 * failure through return values, with a message for a caller that passed an error string.
 */
#include "platform/gesture/GestureSetFile.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace gesture {

namespace {

using nlohmann::json;

// Returning false lets a check report and leave in one statement; a null error just drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// intX and intY are recomputed, so they are not read.
bool ReadRecord(const json& r, Gesture& out, std::string* error) {
    if (!r.is_object()) return Fail(error, "gesture record is not an object");
    const auto name = r.find("name");
    if (name == r.end() || !name->is_string()) return Fail(error, "gesture record without a name");
    const auto pts = r.find("points");
    if (pts == r.end() || !pts->is_array()) return Fail(error, "gesture record without points");
    std::vector<Point> raw;
    raw.reserve(pts->size());
    for (const auto& p : *pts) {
        if (!p.is_object()) return Fail(error, "gesture point is not an object");
        const auto x = p.find("X"), y = p.find("Y"), z = p.find("Z");
        if (x == p.end() || !x->is_number() || y == p.end() || !y->is_number())
            return Fail(error, "gesture point without X and Y");
        Point q;
        q.x = x->get<float>();
        q.y = y->get<float>();
        // Z is optional: without it strokeId stays 0, so points that all lack it form a single
        // stroke.
        if (z != p.end()) {
            if (!z->is_number_integer()) return Fail(error, "gesture point with a non-integer stroke");
            q.strokeId = static_cast<int>(std::clamp<int64_t>(z->get<int64_t>(), INT32_MIN, INT32_MAX));
        }
        raw.push_back(q);
    }
    // An empty points array is accepted and gives a named gesture without points.
    out = Gesture(std::move(raw), name->get<std::string>());
    return true;
}

std::optional<json> Load(std::string_view text, std::string* error) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        Fail(error, "gesture file is not JSON");
        return std::nullopt;
    }
    if (doc.is_null()) {
        Fail(error, "gesture file is null");
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::optional<std::vector<Gesture>> GestureSetFile::Parse(std::string_view text, std::string* error) {
    auto doc = Load(text, error);
    if (!doc) return std::nullopt;
    if (!doc->is_array()) {
        Fail(error, "gesture set is not an array");
        return std::nullopt;
    }
    std::vector<Gesture> set;
    set.reserve(doc->size());
    for (const auto& r : *doc) {
        Gesture g;
        // One bad record rejects the whole set, including the records already read. An empty array
        // is still a valid, empty set.
        if (!ReadRecord(r, g, error)) return std::nullopt;
        set.push_back(std::move(g));
    }
    return set;
}

std::optional<Gesture> GestureSetFile::ParseOne(std::string_view text, std::string* error) {
    auto doc = Load(text, error);
    if (!doc) return std::nullopt;
    Gesture g;
    if (!ReadRecord(*doc, g, error)) return std::nullopt;
    return g;
}

}  // namespace gesture
