/*
 * Links each mini-game folder to the function that registers its templates, and runs those
 * functions against one engine. The rows of kFamilies are the sole source: Families lends them out
 * to read, and Register walks the same rows from first to last, so what is listed and what gets
 * registered cannot drift apart. The table is constexpr and nothing here is written at run time,
 * so any record of what was registered lives in the engine. A new family needs its header included
 * and its row added; without the row it is neither listed nor registered from here.
 */
#include "minigames/MinigameTemplates.h"

#include "minigames/bacteria/BacteriaTemplates.h"
#include "minigames/candle/CandleTemplates.h"
#include "minigames/cardslide/CardSlideTemplates.h"
#include "minigames/cardslots/CardSlotsTemplates.h"
#include "minigames/circuit/CircuitTemplates.h"
#include "minigames/circularsliders/CircularSlidersTemplates.h"
#include "minigames/cleansolarpanel/CleanSolarPanelTemplates.h"
#include "minigames/cleanwindows/CleanWindowsTemplates.h"
#include "minigames/cockroaches/CockroachesTemplates.h"
#include "minigames/coffin/CoffinTemplates.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/datatransfer/DataTransferTemplates.h"
#include "minigames/dials/DialsTemplates.h"
#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "minigames/elevator/ElevatorTemplates.h"
#include "minigames/focuscameras/FocusCamerasTemplates.h"
#include "minigames/garden/GardenTemplates.h"
#include "minigames/gargoyles/GargoylesTemplates.h"
#include "minigames/gestures/GesturesTemplates.h"
#include "minigames/grablava/GrabLavaTemplates.h"
#include "minigames/grimoire/GrimoireTemplates.h"
#include "minigames/ink/InkTemplates.h"
#include "minigames/labcreature/LabCreatureTemplates.h"
#include "minigames/landrocket/LandRocketTemplates.h"
#include "minigames/lava/LavaTemplates.h"
#include "minigames/library/LibraryTemplates.h"
#include "minigames/lights/LightsTemplates.h"
#include "minigames/maze/MazeTemplates.h"
#include "minigames/medsample/MedSampleTemplates.h"
#include "minigames/mineralsynth/MineralSynthTemplates.h"
#include "minigames/robot/RobotTemplates.h"
#include "minigames/satellite/SatelliteTemplates.h"
#include "minigames/scrollsearch/ScrollSearchTemplates.h"
#include "minigames/solar/SolarRefuelTemplates.h"
#include "minigames/spiders/SpiderTemplates.h"
#include "minigames/spin/SpinTemplates.h"
#include "minigames/telescope/TelescopeTemplates.h"
#include "minigames/theater/TheaterTemplates.h"
#include "minigames/toys/ToysTemplates.h"
#include "minigames/umbrella/UmbrellaTemplates.h"
#include "minigames/unlockpattern/UnlockPatternTemplates.h"
#include "minigames/wastedisposal/WasteDisposalTemplates.h"
#include "minigames/wastesort/WasteSortTemplates.h"
#include "minigames/wires/WiresTemplates.h"
#include "platform/engine/Engine.h"

namespace MinigameTemplates {

namespace {

// One row per mini-game family, in registration order: its folder under minigames/ and what
// registers its templates.
constexpr Family kFamilies[] = {
    {"candle", &CandleTemplates::Register},
    {"umbrella", &UmbrellaTemplates::Register},
    {"circuit", &CircuitTemplates::Register},
    {"circularsliders", &CircularSlidersTemplates::Register},
    {"cleanwindows", &CleanWindowsTemplates::Register},
    {"colorkeys", &ColorKeysTemplates::Register},
    {"labcreature", &LabCreatureTemplates::Register},
    {"landrocket", &LandRocketTemplates::Register},
    {"maze", &MazeTemplates::Register},
    {"medsample", &MedSampleTemplates::Register},
    {"wires", &WiresTemplates::Register},
    {"satellite", &SatelliteTemplates::Register},
    {"solar", &SolarRefuelTemplates::Register},
    {"spiders", &SpiderTemplates::Register},
    {"theater", &TheaterTemplates::Register},
    {"electricbox", &ElectricBoxTemplates::Register},
    {"dials", &DialsTemplates::Register},
    {"garden", &GardenTemplates::Register},
    {"cockroaches", &CockroachesTemplates::Register},
    {"gestures", &GesturesTemplates::Register},
    {"grimoire", &GrimoireTemplates::Register},
    {"scrollsearch", &ScrollSearchTemplates::Register},
    {"bacteria", &BacteriaTemplates::Register},
    {"lava", &LavaTemplates::Register},
    {"cardslots", &CardSlotsTemplates::Register},
    {"elevator", &ElevatorTemplates::Register},
    {"toys", &ToysTemplates::Register},
    {"ink", &InkTemplates::Register},
    {"robot", &RobotTemplates::Register},
    {"coffin", &CoffinTemplates::Register},
    {"cardslide", &CardSlideTemplates::Register},
    {"spin", &SpinTemplates::Register},
    {"unlockpattern", &UnlockPatternTemplates::Register},
    {"datatransfer", &DataTransferTemplates::Register},
    {"wastedisposal", &WasteDisposalTemplates::Register},
    {"focuscameras", &FocusCamerasTemplates::Register},
    {"cleansolarpanel", &CleanSolarPanelTemplates::Register},
    {"telescope", &TelescopeTemplates::Register},
    {"wastesort", &WasteSortTemplates::Register},
    {"mineralsynth", &MineralSynthTemplates::Register},
    {"grablava", &GrabLavaTemplates::Register},
    {"lights", &LightsTemplates::Register},
    {"gargoyles", &GargoylesTemplates::Register},
    {"library", &LibraryTemplates::Register},
};

}  // namespace

// The span points straight at the static table, so it costs no copy, stays valid for the whole run
// and follows the table's length by itself. Look a folder up by its text and not by the namespace
// of its function: the two can differ, as in "solar" with SolarRefuelTemplates or "spiders" with
// SpiderTemplates.
std::span<const Family> Families() { return kFamilies; }

// There is no check for repeats at this level; the loop calls every row each time and leaves it to
// the family to notice. BacteriaTemplates::Register, for one, asks HasTemplate first and returns,
// so a second pass leaves its template as it was. A new family has to do likewise for repeated
// calls to have no effect.
void Register(engine::Engine& engine) {
    // The function pointer is called without a null test, so each row must name a real function.
    // An exception from one family would end the loop and leave the later rows unregistered.
    for (const Family& family : kFamilies) family.registerTemplates(engine);
}

}  // namespace MinigameTemplates
