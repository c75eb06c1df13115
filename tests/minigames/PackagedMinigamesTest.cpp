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
#include "minigames/gargoyles/GargoylesTaskWidget.h"
#include "minigames/grablava/GrabLavaContainerTaskWidget.h"
#include "minigames/library/LibrarySortTaskWidget.h"
#include "minigames/lights/TurnLightsTaskWidget.h"
#include "minigames/mineralsynth/MineralSynthTaskWidget.h"
#include "minigames/landrocket/LandRocketTaskWidget.h"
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
      {"LibrarySortTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<LibrarySortTaskWidget>(n) != nullptr; }},
      {"GargoylesTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<GargoylesTaskWidget>(n) != nullptr; }},
      {"MineralSynthTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<MineralSynthTaskWidget>(n) != nullptr; }},
      {"GrabLavaContainerTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<GrabLavaContainerTaskWidget>(n) != nullptr; }},
      {"TurnLightsTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<TurnLightsTaskWidget>(n) != nullptr; }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(names.count(c.name)) << c.name;
    EXPECT_TRUE(c.opens(bench, c.name)) << c.name;
  }
}

}  // namespace
