#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/MinigameTemplates.h"
#include "platform/engine/Engine.h"
#include "tests/support/TaskBench.h"

namespace {

nlohmann::json Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// What the packaged data opens: every step of a task or repair and every manual door, by the
// mini-game it names, with where it comes from.
std::map<std::string, std::vector<std::string>> PackagedOpeners() {
    const auto game = Read(std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json");
    std::map<std::string, std::vector<std::string>> opened;
    if (!game.is_object()) return opened;
    std::map<int, std::string> actions;
    for (const auto& a : game.value("taskActions", nlohmann::json::array()))
        actions[a.value("id", -1)] = a.value("internalName", "");
    auto name = [&](int id) { return actions.count(id) ? actions[id] : "<no action " + std::to_string(id) + ">"; };
    for (const char* list : {"tasks", "sabotageTask"})
        for (const auto& t : game.value(list, nlohmann::json::array()))
            for (const auto& s : t.value("actions", nlohmann::json::array()))
                opened[name(s.value("actionId", -1))].push_back(std::string(list) + " " +
                                                                std::to_string(t.value("id", -1)));
    for (const char* sku : {"map-spaceship", "map-hauntedmansion", "map-hangout", "map-fishing"}) {
        const auto map = Read(std::string(CLIENT_RESOURCE_DIR) + "/Maps/" + sku + ".json");
        if (!map.is_object()) continue;
        for (const auto& o : map.value("objects", nlohmann::json::array()))
            if (o.value("kind", "") == "door" && o.contains("taskAction"))
                opened[name(o.value("taskAction", -1))].push_back(std::string("door ") + o.value("id", ""));
    }
    return opened;
}

// The mini-game widget classes of the client (classes derived from LocalTaskWidget, directly or
// through other widget classes, also through a class template's argument), with whether another
// widget class derives from them (a base of other games).
std::map<std::string, bool> WidgetClasses() {
    std::map<std::string, std::string> baseOf;
    const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+)(?:\s*<\s*(\w+)\s*>)?)");
    for (const char* folder : {"tasks", "minigames"})
        for (const auto& f :
             std::filesystem::recursive_directory_iterator(std::string(CLIENT_SOURCE_DIR) + "/" + folder)) {
            if (f.path().extension() != ".h") continue;
            std::ifstream in(f.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), declaration), end; m != end; ++m)
                baseOf[(*m)[1]] = (*m)[3].matched ? std::string((*m)[3]) : std::string((*m)[2]);
        }
    auto isWidget = [&](std::string c) {
        for (int depth = 0; depth < 16 && baseOf.count(c); ++depth)
            if ((c = baseOf[c]) == "LocalTaskWidget") return true;
        return false;
    };
    std::map<std::string, bool> widgets;
    for (const auto& [c, base] : baseOf)
        if (isWidget(c)) widgets[c] = widgets[c];
    for (const auto& [c, base] : baseOf)
        if (widgets.count(c) && widgets.count(base)) widgets[base] = true;
    return widgets;
}

// Every task step, repair and manual door of the packaged data opens a mini-game the client
// registers; every mini-game the client registers is opened by some of them.
TEST(PackagedGamesReach, EveryStepRepairAndDoorOpensARegisteredGameAndEveryGameIsOpened) {
    const auto opened = PackagedOpeners();
    ASSERT_FALSE(opened.empty());
    taskbench::TaskBench bench;  // only what the client registers
    for (const auto& [name, from] : opened) {
        SCOPED_TRACE(name + " (" + from.front() + ")");
        EXPECT_NE(bench.Open<LocalTaskWidget>(name), nullptr) << "no registered game \"Prefabs/Tasks/" << name << "\"";
    }
    const auto widgets = WidgetClasses();
    ASSERT_GT(widgets.size(), 40u) << "the widget classes were found";
    int games = 0;
    for (const auto& [name, isBase] : widgets) {
        if (!bench.e.HasTemplate("Prefabs/Tasks/" + name)) continue;
        if (isBase) continue;  // a base of other games, opened through them
        ++games;
        EXPECT_TRUE(opened.count(name)) << name << " is registered but no task, repair or door opens it";
    }
    EXPECT_GT(games, 40);
}

// Every task action of the game data opens its game, and every row of the mini-game table
// registers a game some task action names: a record without a game and a family that no record
// opens both fail, and so does a family folder missing from the table.
TEST(PackagedGamesReach, EveryTaskActionOpensAGameAndEveryFamilyOpensForOne) {
    const auto game = Read(std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json");
    ASSERT_TRUE(game.is_object());
    std::vector<std::string> actions;
    for (const auto& a : game.value("taskActions", nlohmann::json::array()))
        actions.push_back(a.value("internalName", ""));
    ASSERT_FALSE(actions.empty());
    {
        taskbench::TaskBench bench;
        for (const auto& name : actions) EXPECT_NE(bench.Open<LocalTaskWidget>(name), nullptr) << name;
    }
    std::set<std::string> folders;
    for (const auto& f : std::filesystem::directory_iterator(std::string(CLIENT_SOURCE_DIR) + "/minigames")) {
        if (!f.is_directory()) continue;
        for (const auto& g : std::filesystem::directory_iterator(f.path()))
            if (g.path().filename().string().ends_with("Templates.h")) folders.insert(f.path().filename());
    }
    std::set<std::string> rows;
    for (const MinigameTemplates::Family& family : MinigameTemplates::Families()) {
        SCOPED_TRACE(family.folder);
        EXPECT_TRUE(rows.insert(family.folder).second) << "a second row";
        engine::Engine e;
        family.registerTemplates(e);
        int named = 0;
        for (const auto& name : actions) named += e.HasTemplate("Prefabs/Tasks/" + name);
        EXPECT_GT(named, 0) << "no task action opens a game of this family";
    }
    EXPECT_EQ(rows, folders) << "each family folder has its row";
}

}  // namespace

namespace {

// The packaged data holds what the games and modes take for granted.
TEST(PackagedGamesReach, TheDataHoldsTheWaitsTextsAndDefaultsTheGamesUse) {
    const auto game = Read(std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json");
    ASSERT_TRUE(game.is_object());
    // The brewing and the sample analysis wait on the step's global wait.
    for (const char* waiting : {"CauldronTaskWidget", "MedSampleTaskWidget"}) {
        bool found = false;
        for (const auto& a : game.value("taskActions", nlohmann::json::array()))
            if (a.value("internalName", "") == waiting) {
                found = true;
                EXPECT_TRUE(a.value("hasGlobalWaitTime", false)) << waiting;
                EXPECT_GT(a.value("globalWaitTime", 0.0), 0) << waiting;
            }
        EXPECT_TRUE(found) << waiting;
    }
    // Fishing item 1 is the default rod, item 37 the default basket.
    std::map<int, std::string> kinds;
    for (const auto& f : game.value("fishingItems", nlohmann::json::array()))
        kinds[f.value("id", -1)] = f.value("type", "");
    EXPECT_EQ(kinds[1], "Rod");
    EXPECT_EQ(kinds[37], "Backpack");
    // The status texts take their argument: a countdown or a colour.
    const auto en = Read(std::string(CLIENT_RESOURCE_DIR) + "/Localization/Languages/EN.json");
    ASSERT_TRUE(en.is_object());
    const auto texts = en.value("translations", nlohmann::json::object());
    for (const char* key : {"minigame_med_sample_start", "minigame_med_sample_come_back", "minigame_med_sample_select",
                            "minigame_cauldron_select"})
        EXPECT_NE(texts.value(key, "").find("{0}"), std::string::npos) << key;
    // Every map has a meeting room: without one the client leaves the match at its first state
    // change.
    for (const char* sku : {"map-spaceship", "map-hauntedmansion", "map-hangout", "map-fishing"}) {
        const auto map = Read(std::string(CLIENT_RESOURCE_DIR) + "/Maps/" + sku + ".json");
        ASSERT_TRUE(map.is_object()) << sku;
        int meetings = 0;
        for (const auto& o : map.value("objects", nlohmann::json::array()))
            meetings += o.value("kind", "") == "room" && o.value("room", "") == "meeting";
        EXPECT_EQ(meetings, 1) << sku;
    }
    // Records are found by id (the first match wins), so a repeated id hides a record.
    for (const auto& [list, records] : game.items()) {
        if (!records.is_array()) continue;
        std::map<int, std::vector<std::string>> named;
        for (const auto& r : records)
            if (r.is_object() && r.contains("id"))
                named[r.value("id", -1)].push_back(r.value("name", r.value("sku", "")));
        for (const auto& [id, names] : named)
            EXPECT_EQ(names.size(), 1u) << list << " id " << id << " names " << testing::PrintToString(names);
    }
}

}  // namespace
