/*
 * Groups the ids of the ordinary tasks in the game data by map, in file order. Malformed entries
 * are skipped silently; only an unreadable file or a missing task list sets error.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/standin/match/MatchRefereeHost.h"

namespace standin {

std::map<int32_t, std::vector<int32_t>> ReadTasksByMap(const std::string& path, std::string& error) {
    std::map<int32_t, std::vector<int32_t>> out;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return out;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object() || !data.contains("tasks") || !data["tasks"].is_array()) {
        error = path + ": no task list";
        return out;
    }
    for (const auto& t : data["tasks"]) {
        if (!t.is_object()) continue;
        auto id = t.find("id"), map = t.find("mapId"), sabotage = t.find("isSabotageTask");
        if (id == t.end() || map == t.end() || !id->is_number_integer() || !map->is_number_integer()) continue;
        // A missing or non-boolean flag counts as an ordinary task.
        if (sabotage != t.end() && sabotage->is_boolean() && sabotage->get<bool>()) continue;
        out[map->get<int32_t>()].push_back(id->get<int32_t>());
    }
    return out;
}

}  // namespace standin
