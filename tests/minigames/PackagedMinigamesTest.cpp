/*
 * Checks that the mini-games named by the packaged data can be opened as their own widget classes.
 * Two helpers gather names, one from the step actions of the packaged tasks and one by joining the
 * doors of the map files to the action list in game.json. Tests look a name up in such a set and
 * ask a TaskBench to open it, taking a non-null pointer as success. Passing both checks means that
 * the data asks for the game and that the bench can build it. The coffin and angry pet test makes
 * the second check alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "minigames/bacteria/BacteriumMergeTaskWidget.h"
#include "minigames/candle/CandleSlideTaskWidget.h"
#include "minigames/circularsliders/MatchCircularSlidersTask.h"
#include "minigames/cardslots/InsertCardTaskWidget.h"
#include "minigames/gestures/DrawGesturesTaskWidget.h"
#include "minigames/grimoire/OpenGrimoireTaskWidget.h"
#include "minigames/lava/FillLavaContainerTaskWidget.h"
#include "minigames/scrollsearch/FindInScollTaskWidget.h"
#include "minigames/cardslide/CardSlideTaskWidget.h"
#include "minigames/coffin/AngryPetTaskWidget.h"
#include "minigames/coffin/NailTheCoffin.h"
#include "minigames/elevator/ElevatorRetreiveTaskWidget.h"
#include "minigames/elevator/ElevatorSendTaskWidget.h"
#include "minigames/ink/FillInkTaskWidget.h"
#include "minigames/robot/FillRobotTaskWidget.h"
#include "minigames/toys/OrganizeToysTaskWidget.h"
#include "minigames/colorkeys/CauldronTaskWidget.h"
#include "minigames/colorkeys/ChestKeysWidget.h"
#include "minigames/umbrella/DraculaUmbrellaTaskWidget.h"
#include "minigames/colorkeys/ReactorSequenceTaskWidget.h"
#include "minigames/cockroaches/KillCockroachesTaskWidget.h"
#include "minigames/dials/MatchTemperatureTaskWidget.h"
#include "minigames/dials/MatchTimeTaskWidget.h"
#include "minigames/garden/GardenKeeperTaskWidget.h"
#include "minigames/gargoyles/GargoylesTaskWidget.h"
#include "minigames/grablava/GrabLavaContainerTaskWidget.h"
#include "minigames/library/LibrarySortTaskWidget.h"
#include "minigames/lights/TurnLightsTaskWidget.h"
#include "minigames/mineralsynth/MineralSynthTaskWidget.h"
#include "minigames/landrocket/LandRocketTaskWidget.h"
#include "minigames/medsample/MedSampleTaskWidget.h"
#include "minigames/cleanwindows/CleanWindowsTaskWidget.h"
#include "minigames/labcreature/LabCreatureTaskWidget.h"
#include "minigames/maze/MazeConectTaskWidget.h"
#include "minigames/satellite/CrashedSateliteTaskWidget.h"
#include "minigames/spiders/KillSpidersWidget.h"
#include "minigames/theater/TheaterTaskWidget.h"
#include "minigames/wires/ConnectWiresTaskWidget.h"
#include "minigames/spin/MusicBoxTaskWidget.h"
#include "minigames/unlockpattern/UnlockPatternTaskWidget.h"
#include "minigames/datatransfer/DataTransferTaskWidget.h"
#include "minigames/wastedisposal/WasteDisposalTaskWidget.h"
#include "minigames/focuscameras/FocusCamerasTaskWidget.h"
#include "minigames/cleansolarpanel/CleanSolarPanelTaskWidget.h"
#include "minigames/telescope/TelescopeTaskWidget.h"
#include "minigames/spin/SpinWheelTaskWidget.h"
#include "minigames/circuit/ReconnectCircuitTaskWidget.h"
#include "minigames/colorkeys/ReconnectWiresTaskWidget.h"
#include "minigames/electricbox/ElectricBoxTaskWidget.h"
#include "minigames/wastesort/WasteSortTaskWidget.h"
#include "tests/support/PackagedSteps.h"
#include "tests/support/TaskBench.h"

namespace {

// The mini-game names the packaged tasks of the maps use.
std::set<std::string> PackagedStepNames() {
    // A set, because several tasks may use the same game and the tests ask no more than whether a
    // name is present.
    std::set<std::string> names;
    // The flag paired with the name tells a repair from an ordinary task. It is dropped here,
    // since the rows of the table below choose between Open and OpenRepair themselves.
    for (const auto& [name, repair] : testsupport::PackagedStepActions(CLIENT_RESOURCE_DIR)) names.insert(name);
    return names;
}

// The rows use EXPECT rather than ASSERT, so a game that fails is reported by name and the rows
// after it still run.
TEST(PackagedMinigames, TheMapsTasksOpenTheseGamesThroughTheRunningClientsTemplates) {
    const auto names = PackagedStepNames();
    // One bench serves the whole table and no row closes what it opened, so a screen is opened on
    // the bench as the row before left it.
    taskbench::TaskBench bench;  // only what the client registers
    // Ties a name found in the data to the class that must come out of opening it. The class is a
    // template argument, fixed when the test is compiled, so it cannot be worked out from the
    // string and a row has to spell out both.
    struct Case {
        // The same string is searched for in the packaged names, given to the bench to open and
        // printed when a check fails.
        const char* name;
        // A plain function pointer, to which a lambda converts just when it captures nothing. That
        // is why the bench and the name come in as arguments; a row whose lambda captured them
        // would not compile.
        bool (*opens)(taskbench::TaskBench&, const char*);
    };
    // To add a game, give a row the exact name the data uses, the widget's class, and OpenRepair
    // in place of Open if it is a repair. A row whose name is not among the step actions fails the
    // first check even when its screen opens, so a game reached through a door belongs in the door
    // test further down.
    const Case cases[] = {
        {"CauldronTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<CauldronTaskWidget>(n) != nullptr; }},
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
        {"OpenGrimoireTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<OpenGrimoireTaskWidget>(n) != nullptr; }},
        {"FindInScollTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<FindInScollTaskWidget>(n) != nullptr; }},
        {"BacteriumMergeTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<BacteriumMergeTaskWidget>(n) != nullptr; }},
        {"FillLavaContainerTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<FillLavaContainerTaskWidget>(n) != nullptr; }},
        // A repair: opened as a repair action opens it.
        {"DrawGesturesTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.OpenRepair<DrawGesturesTaskWidget>(n) != nullptr; }},
        {"CardSlideTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<CardSlideTaskWidget>(n) != nullptr; }},
        {"ElevatorSendTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<ElevatorSendTaskWidget>(n) != nullptr; }},
        {"ElevatorRetreiveTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<ElevatorRetreiveTaskWidget>(n) != nullptr; }},
        {"OrganizeToysTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<OrganizeToysTaskWidget>(n) != nullptr; }},
        {"FillInkTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<FillInkTaskWidget>(n) != nullptr; }},
        {"FillRobotTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<FillRobotTaskWidget>(n) != nullptr; }},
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
        {"MedSampleTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<MedSampleTaskWidget>(n) != nullptr; }},
        {"MazeConectTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<MazeConectTaskWidget>(n) != nullptr; }},
        {"KillSpidersWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<KillSpidersWidget>(n) != nullptr; }},
        {"LabCreatureTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<LabCreatureTaskWidget>(n) != nullptr; }},
        {"TheaterTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<TheaterTaskWidget>(n) != nullptr; }},
        {"CleanWindowsTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<CleanWindowsTaskWidget>(n) != nullptr; }},
        {"CrashedSateliteTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<CrashedSateliteTaskWidget>(n) != nullptr; }},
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
        {"GardenKeeperTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<GardenKeeperTaskWidget>(n) != nullptr; }},
        {"KillCockroachesTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<KillCockroachesTaskWidget>(n) != nullptr; }},
        {"MatchTemperatureTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<MatchTemperatureTaskWidget>(n) != nullptr; }},
        {"MatchTimeTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<MatchTimeTaskWidget>(n) != nullptr; }},
        {"MatchCircularSlidersTask",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<MatchCircularSlidersTask>(n) != nullptr; }},
        {"ChestKeysWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<ChestKeysWidget>(n) != nullptr; }},
        {"SpinWheelTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<SpinWheelTaskWidget>(n) != nullptr; }},
        {"WasteSortTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<WasteSortTaskWidget>(n) != nullptr; }},
        {"ElectricBoxTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<ElectricBoxTaskWidget>(n) != nullptr; }},
        {"ReconnectCircuitTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.Open<ReconnectCircuitTaskWidget>(n) != nullptr; }},
        {"ReconnectWiresTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.OpenRepair<ReconnectWiresTaskWidget>(n) != nullptr; }},
        {"NailTheCoffin",
         [](taskbench::TaskBench& b, const char* n) { return b.OpenRepair<NailTheCoffin>(n) != nullptr; }},
        {"AngryPetTaskWidget",
         [](taskbench::TaskBench& b, const char* n) { return b.OpenRepair<AngryPetTaskWidget>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        // Catches a row whose game the packaged tasks do not name, for instance after a task has
        // been taken out of the data or a name respelt there.
        EXPECT_TRUE(names.count(c.name)) << c.name;
        // Runs even if the name was missing from the data, so one run shows whether the data, the
        // opening or both are at fault.
        EXPECT_TRUE(c.opens(bench, c.name)) << c.name;
    }
}

// The coffin and angry pet repairs open through the client's templates.
TEST(PackagedMinigames, TheCoffinAndAngryPetRepairsOpenThroughTheRunningClientsTemplates) {
    // A new bench, so the two repairs are tried without the long row of screens the table test
    // opens before them. Neither name is looked up in the packaged data here.
    taskbench::TaskBench bench;
    // The bench returns the widget as the class asked for, so comparing with nullptr covers both a
    // screen that did not open and one that is not of this class.
    EXPECT_NE(bench.OpenRepair<NailTheCoffin>("NailTheCoffin"), nullptr);
    EXPECT_NE(bench.OpenRepair<AngryPetTaskWidget>("AngryPetTaskWidget"), nullptr);
}

}  // namespace

namespace {

// The mini-games the manual doors of the packaged maps open.
std::set<std::string> PackagedDoorGames() {
    // If the file cannot be opened, nothing is copied into the stream and the text stays empty;
    // the parse below then has to cope with an empty string.
    std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json");
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: text that is empty or not JSON gives a discarded
    // value, which is not an object. The nullptr before it means that no parser callback is used.
    auto game = nlohmann::json::parse(text.str(), nullptr, false);
    // Maps an action's id to its internal name, so that the numbers the doors carry can be turned
    // into game names. It stays empty if game.json could not be read, and the test then fails on
    // the missing name instead of crashing.
    std::map<int, std::string> actions;
    // The check for an object has to come first, because value() throws when called on another
    // kind of JSON. A missing taskActions list counts as an empty one, and an action without an id
    // is filed under -1.
    if (game.is_object())
        for (const auto& a : game.value("taskActions", nlohmann::json::array()))
            actions[a.value("id", -1)] = a.value("internalName", "");
    std::set<std::string> names;
    // Names from both maps go into the one set, so the result does not tell which map a game came
    // from.
    for (const char* sku : {"map-spaceship", "map-hauntedmansion"}) {
        std::ifstream m(std::string(CLIENT_RESOURCE_DIR) + "/Maps/" + sku + ".json");
        std::stringstream mt;
        mt << m.rdbuf();
        auto map = nlohmann::json::parse(mt.str(), nullptr, false);
        // A map that is missing or unreadable adds no names and the loop goes on to the next one.
        // The test notices only if the name it wants is then found in neither map.
        if (!map.is_object()) continue;
        // A door without a taskAction is passed over, which keeps it from being looked up under
        // -1. For a door whose taskAction is 12, the name stored under actions[12] is added; if
        // the list has no action 12, operator[] makes an empty entry and an empty name goes into
        // the set.
        for (const auto& o : map.value("objects", nlohmann::json::array()))
            if (o.value("kind", "") == "door" && o.contains("taskAction"))
                names.insert(actions[o.value("taskAction", -1)]);
    }
    return names;
}

// Covers the game that doors name, which the table of step actions above leaves out. The name must
// come from the door data and the screen must open as a plain task, not as a repair.
TEST(PackagedMinigames, TheManualDoorsOpenTheCardSlots) {
    const auto names = PackagedDoorGames();
    // One door in either map is enough to satisfy this.
    EXPECT_TRUE(names.count("InsertCardTaskWidget"));
    taskbench::TaskBench bench;
    EXPECT_NE(bench.Open<InsertCardTaskWidget>("InsertCardTaskWidget"), nullptr);
}

}  // namespace
