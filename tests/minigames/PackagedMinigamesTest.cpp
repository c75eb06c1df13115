#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "minigames/candle/CandleSlideTaskWidget.h"
#include "minigames/colorkeys/CauldronTaskWidget.h"
#include "minigames/umbrella/DraculaUmbrellaTaskWidget.h"
#include "minigames/colorkeys/ReactorSequenceTaskWidget.h"
#include "minigames/landrocket/LandRocketTaskWidget.h"
#include "minigames/medsample/MedSampleTaskWidget.h"
#include "minigames/cleanwindows/CleanWindowsTaskWidget.h"
#include "minigames/labcreature/LabCreatureTaskWidget.h"
#include "minigames/maze/MazeConectTaskWidget.h"
#include "minigames/satellite/CrashedSateliteTaskWidget.h"
#include "minigames/spiders/KillSpidersWidget.h"
#include "minigames/theater/TheaterTaskWidget.h"
#include "minigames/wires/ConnectWiresTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

// The mini-game names the packaged tasks of the maps use.
std::set<std::string> PackagedStepNames() {
  std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json");
  std::stringstream text;
  text << in.rdbuf();
  auto game = nlohmann::json::parse(text.str(), nullptr, false);
  std::set<std::string> names;
  if (!game.is_object()) return names;
  std::map<int, std::string> actions;
  for (const auto& a : game.value("taskActions", nlohmann::json::array()))
    actions[a.value("id", -1)] = a.value("internalName", "");
  for (const auto& t : game.value("tasks", nlohmann::json::array()))
    for (const auto& s : t.value("actions", nlohmann::json::array()))
      if (!s.value("attachTo", "").empty()) names.insert(actions[s.value("actionId", -1)]);
  return names;
}

TEST(PackagedMinigames, TheMapsTasksOpenTheseGamesThroughTheRunningClientsTemplates) {
  const auto names = PackagedStepNames();
  taskbench::TaskBench bench;  // only what the client registers
  struct Case {
    const char* name;
    bool (*opens)(taskbench::TaskBench&, const char*);
  };
  const Case cases[] = {
      {"CauldronTaskWidget", [](taskbench::TaskBench& b, const char* n) { return b.Open<CauldronTaskWidget>(n) != nullptr; }},
      {"ReactorSequenceTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<ReactorSequenceTaskWidget>(n) != nullptr; }},
      {"ConnectWiresTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<ConnectWiresTaskWidget>(n) != nullptr; }},
      {"CandleSlideTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<CandleSlideTaskWidget>(n) != nullptr; }},
      {"DraculaUmbrellaTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<DraculaUmbrellaTaskWidget>(n) != nullptr; }},
      {"LandRocketTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<LandRocketTaskWidget>(n) != nullptr; }},
      {"MedSampleTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<MedSampleTaskWidget>(n) != nullptr; }},
      {"MazeConectTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<MazeConectTaskWidget>(n) != nullptr; }},
      {"KillSpidersWidget", [](taskbench::TaskBench& b, const char* n) { return b.Open<KillSpidersWidget>(n) != nullptr; }},
      {"LabCreatureTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<LabCreatureTaskWidget>(n) != nullptr; }},
      {"TheaterTaskWidget", [](taskbench::TaskBench& b, const char* n) { return b.Open<TheaterTaskWidget>(n) != nullptr; }},
      {"CleanWindowsTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<CleanWindowsTaskWidget>(n) != nullptr; }},
      {"CrashedSateliteTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<CrashedSateliteTaskWidget>(n) != nullptr; }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(names.count(c.name)) << c.name;
    EXPECT_TRUE(c.opens(bench, c.name)) << c.name;
  }
}

}  // namespace
