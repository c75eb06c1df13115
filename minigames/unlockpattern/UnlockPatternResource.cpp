/*
 * Loads a numbered unlock pattern and parses its JSON into a list of node indices. Failures come
 * back as an empty optional with a reason, and Load puts the path in front of what Parse reports.
 */
#include "minigames/unlockpattern/UnlockPatternResource.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"

namespace UnlockPatternResource {

namespace {
// Lets a failing branch set the reason and return in one statement; callers may pass null for
// error.
std::optional<PatternUnlockTemplate> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
}  // namespace

std::string PathOf(int n) { return "UnlockPatterns/PatternUnlock" + std::to_string(n); }

std::optional<PatternUnlockTemplate> Parse(const std::string& text, std::string* error) {
    // With exceptions turned off, bad JSON gives a discarded value, tested on the next line.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Fail(error, "not a JSON object");
    const auto it = json.find("pattern");
    if (it == json.end() || !it->is_array()) return Fail(error, "$.pattern: not an array");
    PatternUnlockTemplate out;
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        // The type test comes first so that get runs only on integers. Comparing as long long
        // rejects 2147483648 instead of wrapping it to a negative index.
        if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
            v.get<long long>() > std::numeric_limits<int>::max())
            return Fail(error, "$.pattern[" + std::to_string(i) + "]: not a 32-bit integer");
        out.pattern.push_back(static_cast<int>(v.get<long long>()));
    }
    // An empty array is accepted here; the widget's HasValidPattern turns it down.
    return out;
}

std::optional<PatternUnlockTemplate> Load(const engine::Resources& resources, int n, std::string* error) {
    const std::string path = PathOf(n);
    auto text = resources.LoadText(path);
    if (!text) return Fail(error, path + ": " + text.Error());
    std::string why;
    auto pattern = Parse(text.Value(), &why);
    if (!pattern) return Fail(error, path + ".json: " + why);
    return pattern;
}

}  // namespace UnlockPatternResource
