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
#include "minigames/wires/ConnectWiresTaskWidget.h"
#include "minigames/spin/MusicBoxTaskWidget.h"
#include "minigames/unlockpattern/UnlockPatternTaskWidget.h"
#include "minigames/datatransfer/DataTransferTaskWidget.h"
#include "minigames/wastedisposal/WasteDisposalTaskWidget.h"
#include "minigames/focuscameras/FocusCamerasTaskWidget.h"
#include "minigames/cleansolarpanel/CleanSolarPanelTaskWidget.h"
#include "minigames/telescope/TelescopeTaskWidget.h"
#include "minigames/spin/SpinWheelTaskWidget.h"
#include "minigames/wastesort/WasteSortTaskWidget.h"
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
  for (const char* list : {"tasks", "sabotageTask"})
    for (const auto& t : game.value(list, nlohmann::json::array()))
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
      {"MusicBoxTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<MusicBoxTaskWidget>(n) != nullptr; }},
      {"UnlockPatternTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.OpenRepair<UnlockPatternTaskWidget>(n) != nullptr; }},
      {"DataTransferTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<DataTransferTaskWidget>(n) != nullptr; }},
      {"WasteDisposalTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<WasteDisposalTaskWidget>(n) != nullptr; }},
      {"FocusCamerasTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<FocusCamerasTaskWidget>(n) != nullptr; }},
      {"CleanSolarPanelTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<CleanSolarPanelTaskWidget>(n) != nullptr; }},
      {"TelescopeTaskWidget",
       [](taskbench::TaskBench& b, const char* n) { return b.Open<TelescopeTaskWidget>(n) != nullptr; }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(names.count(c.name)) << c.name;
    EXPECT_TRUE(c.opens(bench, c.name)) << c.name;
  }
}

TEST(PackagedMinigames, GamesNoPackagedTaskNamesStillOpenFromTheClientsTemplates) {
  const auto names = PackagedStepNames();
  taskbench::TaskBench bench;
  EXPECT_FALSE(names.count("SpinWheelTaskWidget"));
  EXPECT_FALSE(names.count("WasteSortTaskWidget"));
  EXPECT_NE(bench.Open<SpinWheelTaskWidget>("SpinWheelTaskWidget"), nullptr);
  EXPECT_NE(bench.Open<WasteSortTaskWidget>("WasteSortTaskWidget"), nullptr);
}

}  // namespace
