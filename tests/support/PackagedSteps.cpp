/*
 * Builds a map from action names to a sabotage flag out of the packaged game JSON. Action ids are
 * first resolved to internal names, then the steps of both task lists are looked up through them.
 */
#include "tests/support/PackagedSteps.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace testsupport {

std::map<std::string, bool> PackagedStepActions(const std::string& resourceDir) {
    std::ifstream in(resourceDir + "/Data/Moltrane-data/game.json");
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off, so a missing or malformed file yields a non-object and an empty map.
    auto game = nlohmann::json::parse(text.str(), nullptr, false);
    std::map<std::string, bool> names;
    if (!game.is_object()) return names;
    std::map<int, std::string> actions;
    for (const auto& a : game.value("taskActions", nlohmann::json::array()))
        actions[a.value("id", -1)] = a.value("internalName", "");
    // Sabotage comes second, so an action found in both lists ends as true.
    for (const char* list : {"tasks", "sabotageTask"})
        for (const auto& t : game.value(list, nlohmann::json::array()))
            for (const auto& s : t.value("actions", nlohmann::json::array()))
                if (!s.value("attachTo", "").empty())
                    names[actions[s.value("actionId", -1)]] = std::string(list) == "sabotageTask";
    return names;
}

}  // namespace testsupport
