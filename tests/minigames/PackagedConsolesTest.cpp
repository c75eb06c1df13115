#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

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
  std::map<int, std::string> actions, maps;
  for (const auto& a : game.value("taskActions", nlohmann::json::array()))
    actions[a.value("id", -1)] = a.value("internalName", "");
  for (const auto& m : game.value("maps", nlohmann::json::array())) maps[m.value("id", -1)] = m.value("name", "");
  const char* widgets[] = {"MusicBoxTaskWidget",         "UnlockPatternTaskWidget", "DataTransferTaskWidget",
                           "WasteDisposalTaskWidget",    "FocusCamerasTaskWidget",  "TelescopeTaskWidget",
                           "CleanSolarPanelTaskWidget",  "ElectricBoxTaskWidget",   "ReconnectCircuitTaskWidget",
                           "ReconnectWiresTaskWidget",   "NailTheCoffin",           "AngryPetTaskWidget"};
  for (const char* widget : widgets) {
    int steps = 0;
    for (const char* list : {"tasks", "sabotageTask"})
      for (const auto& t : game.value(list, nlohmann::json::array()))
        for (const auto& s : t.value("actions", nlohmann::json::array())) {
          if (actions[s.value("actionId", -1)] != widget) continue;
          ++steps;
          std::string file = maps[t.value("mapId", -1)];
          for (auto& c : file)
            if (c == '_') c = '-';
          const auto layout = Read("Maps/" + file + ".json");
          ASSERT_TRUE(layout.is_object()) << widget << ": " << file;
          std::set<std::string> consoles;
          for (const auto& o : layout.value("objects", nlohmann::json::array()))
            if (o.value("kind", "") == "console") consoles.insert(o.value("id", ""));
          EXPECT_TRUE(consoles.count(s.value("attachTo", ""))) << widget << " on " << s.value("attachTo", "");
        }
    EXPECT_GT(steps, 0) << widget;
  }
}

}  // namespace
