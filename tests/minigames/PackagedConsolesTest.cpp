/*
 * Checks the packaged game data and map layouts against each other without starting the client.
 * One test follows each listed mini-game from its action through the tasks and repairs that use it
 * to the layout of their map, and looks for the console each step is attached to. The other works
 * on the layouts of two maps alone and measures where their consoles stand. Both read the JSON
 * afresh, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Parses with exceptions turned off, so a missing file or broken JSON gives a discarded value that
// is not an object. Callers must check is_object() before they use the result.
nlohmann::json Read(const std::string& path) {
    std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Every step of a packaged task or repair that opens `widget` sits on a console of its map.
TEST(PackagedConsoles, EveryStepOfTheseGamesSitsOnAConsoleOfItsMap) {
    const auto game = Read("Data/Moltrane-data/game.json");
    ASSERT_TRUE(game.is_object());
    // Both are looked up with operator[], which gives an empty string for an unknown id. An
    // unknown action thus matches no widget and is skipped, while an unknown map leads to a layout
    // that can't be read and fails the assertion.
    std::map<int, std::string> actions, maps;
    for (const auto& a : game.value("taskActions", nlohmann::json::array()))
        actions[a.value("id", -1)] = a.value("internalName", "");
    for (const auto& m : game.value("maps", nlohmann::json::array())) maps[m.value("id", -1)] = m.value("name", "");
    const char* widgets[] = {"MusicBoxTaskWidget",        "UnlockPatternTaskWidget", "DataTransferTaskWidget",
                             "WasteDisposalTaskWidget",   "FocusCamerasTaskWidget",  "TelescopeTaskWidget",
                             "CleanSolarPanelTaskWidget", "ElectricBoxTaskWidget",   "ReconnectCircuitTaskWidget",
                             "ReconnectWiresTaskWidget",  "NailTheCoffin",           "AngryPetTaskWidget"};
    for (const char* widget : widgets) {
        int steps = 0;
        for (const char* list : {"tasks", "sabotageTask"})
            for (const auto& t : game.value(list, nlohmann::json::array()))
                for (const auto& s : t.value("actions", nlohmann::json::array())) {
                    if (actions[s.value("actionId", -1)] != widget) continue;
                    ++steps;
                    std::string file = maps[t.value("mapId", -1)];
                    // Map names and file names differ in the separator: map_spaceship is read from
                    // map-spaceship.json.
                    for (auto& c : file)
                        if (c == '_') c = '-';
                    const auto layout = Read("Maps/" + file + ".json");
                    ASSERT_TRUE(layout.is_object()) << widget << ": " << file;
                    std::set<std::string> consoles;
                    for (const auto& o : layout.value("objects", nlohmann::json::array()))
                        if (o.value("kind", "") == "console") consoles.insert(o.value("id", ""));
                    EXPECT_TRUE(consoles.count(s.value("attachTo", ""))) << widget << " on " << s.value("attachTo", "");
                }
        // Without this, a widget that no step opens would pass with nothing checked.
        EXPECT_GT(steps, 0) << widget;
    }
}

// A console stands on a spot of its own, clear of every other usable spot and outside every
// obstacle, so a player can walk up to it and the nearest pick is never a tie.
TEST(PackagedConsoles, EveryConsoleHasASpotOfItsOwnOutsideTheObstacles) {
    const char* usable[] = {"console", "admin", "vitals", "camerasRoom", "emergencyButton", "vent", "teleporter"};
    for (const char* sku : {"map-spaceship", "map-hauntedmansion"}) {
        SCOPED_TRACE(sku);
        const auto layout = Read(std::string("Maps/") + sku + ".json");
        ASSERT_TRUE(layout.is_object());
        struct Spot {
            std::string id, kind;
            float x, y;
        };
        std::vector<Spot> spots;
        std::vector<std::array<float, 4>> obstacles;  // centre x, y and size
        for (const auto& o : layout.value("objects", nlohmann::json::array())) {
            const std::string kind = o.value("kind", "");
            const auto at = o.value("at", nlohmann::json::array());
            // An object without an x and y pair has no place to measure and is skipped.
            if (at.size() != 2) continue;
            if (kind == "obstacle") {
                const auto size = o.value("size", nlohmann::json::array());
                ASSERT_EQ(size.size(), 2u);
                obstacles.push_back(
                    {at[0].get<float>(), at[1].get<float>(), size[0].get<float>(), size[1].get<float>()});
            } else if (std::find(std::begin(usable), std::end(usable), kind) != std::end(usable)) {
                spots.push_back({o.value("id", ""), kind, at[0].get<float>(), at[1].get<float>()});
            }
        }
        for (size_t i = 0; i < spots.size(); ++i) {
            // Only consoles are measured, but against every usable spot, before or after them in
            // the list. Spots at (3, 4) and (3.5, 4.5) are 0.71 apart and fail; (3, 4) and (4, 5)
            // are 1.41 apart and pass.
            if (spots[i].kind != "console") continue;
            for (size_t j = 0; j < spots.size(); ++j)
                if (j != i)
                    EXPECT_GE(std::hypot(spots[i].x - spots[j].x, spots[i].y - spots[j].y), 1.0f)
                        << spots[i].id << " on the spot of " << spots[j].id;
            // Position and size describe a box around its centre: one at (10, 4) of size 6 by 2
            // covers x from 7 to 13 and y from 3 to 5. A console at (12, 4.5) is inside it, while
            // one exactly on the edge at (13, 4) passes.
            for (const auto& b : obstacles)
                EXPECT_FALSE(std::abs(spots[i].x - b[0]) < b[2] / 2 && std::abs(spots[i].y - b[1]) < b[3] / 2)
                    << spots[i].id << " inside an obstacle";
        }
    }
}

}  // namespace
