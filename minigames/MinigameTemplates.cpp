#include "minigames/MinigameTemplates.h"

#include "minigames/bacteria/BacteriaTemplates.h"
#include "minigames/candle/CandleTemplates.h"
#include "minigames/cardslide/CardSlideTemplates.h"
#include "minigames/circuit/CircuitTemplates.h"
#include "minigames/cleanwindows/CleanWindowsTemplates.h"
#include "minigames/circularsliders/CircularSlidersTemplates.h"
#include "minigames/coffin/CoffinTemplates.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/ink/InkTemplates.h"
#include "minigames/cleansolarpanel/CleanSolarPanelTemplates.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/datatransfer/DataTransferTemplates.h"
#include "minigames/landrocket/LandRocketTemplates.h"
#include "minigames/lava/LavaTemplates.h"
#include "minigames/wires/WiresTemplates.h"
#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "minigames/gestures/GesturesTemplates.h"
#include "minigames/grimoire/GrimoireTemplates.h"
#include "minigames/scrollsearch/ScrollSearchTemplates.h"
#include "minigames/elevator/ElevatorTemplates.h"
#include "minigames/toys/ToysTemplates.h"
#include "minigames/robot/RobotTemplates.h"
#include "minigames/focuscameras/FocusCamerasTemplates.h"
#include "minigames/solar/SolarRefuelTemplates.h"
#include "minigames/spin/SpinTemplates.h"
#include "minigames/telescope/TelescopeTemplates.h"
#include "minigames/unlockpattern/UnlockPatternTemplates.h"
#include "minigames/wastedisposal/WasteDisposalTemplates.h"
#include "minigames/wastesort/WasteSortTemplates.h"
#include "minigames/labcreature/LabCreatureTemplates.h"
#include "minigames/landrocket/LandRocketTemplates.h"
#include "minigames/maze/MazeTemplates.h"
#include "minigames/medsample/MedSampleTemplates.h"
#include "minigames/wires/WiresTemplates.h"
#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "minigames/satellite/SatelliteTemplates.h"
#include "minigames/solar/SolarRefuelTemplates.h"
#include "minigames/spiders/SpiderTemplates.h"
#include "minigames/theater/TheaterTemplates.h"
#include "minigames/umbrella/UmbrellaTemplates.h"
#include "minigames/library/LibraryTemplates.h"
#include "minigames/gargoyles/GargoylesTemplates.h"
#include "minigames/lights/LightsTemplates.h"
#include "minigames/grablava/GrabLavaTemplates.h"
#include "minigames/mineralsynth/MineralSynthTemplates.h"
#include "platform/engine/Engine.h"

namespace MinigameTemplates {

void Register(engine::Engine& engine) {
  // One line per mini-game family, each calling its own <Family>Templates::Register(engine).
  CandleTemplates::Register(engine);
  UmbrellaTemplates::Register(engine);
  CircuitTemplates::Register(engine);
  CircularSlidersTemplates::Register(engine);
  CleanWindowsTemplates::Register(engine);
  ColorKeysTemplates::Register(engine);
  LabCreatureTemplates::Register(engine);
  LandRocketTemplates::Register(engine);
  MazeTemplates::Register(engine);
  MedSampleTemplates::Register(engine);
  WiresTemplates::Register(engine);
  SatelliteTemplates::Register(engine);
  SolarRefuelTemplates::Register(engine);
  SpiderTemplates::Register(engine);
  TheaterTemplates::Register(engine);
  ElectricBoxTemplates::Register(engine);
  GesturesTemplates::Register(engine);
  GrimoireTemplates::Register(engine);
  ScrollSearchTemplates::Register(engine);
  BacteriaTemplates::Register(engine);
  LavaTemplates::Register(engine);
  ElevatorTemplates::Register(engine);
  ToysTemplates::Register(engine);
  InkTemplates::Register(engine);
  RobotTemplates::Register(engine);
  CoffinTemplates::Register(engine);
  CardSlideTemplates::Register(engine);
  SpinTemplates::Register(engine);
  UnlockPatternTemplates::Register(engine);
  DataTransferTemplates::Register(engine);
  WasteDisposalTemplates::Register(engine);
  FocusCamerasTemplates::Register(engine);
  CleanSolarPanelTemplates::Register(engine);
  TelescopeTemplates::Register(engine);
  WasteSortTemplates::Register(engine);
  MineralSynthTemplates::Register(engine);
  GrabLavaTemplates::Register(engine);
  LightsTemplates::Register(engine);
  GargoylesTemplates::Register(engine);
  LibraryTemplates::Register(engine);
}

}  // namespace MinigameTemplates
