#include "minigames/MinigameTemplates.h"

#include "minigames/candle/CandleTemplates.h"
#include "minigames/circuit/CircuitTemplates.h"
#include "minigames/cleanwindows/CleanWindowsTemplates.h"
#include "minigames/circularsliders/CircularSlidersTemplates.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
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
}

}  // namespace MinigameTemplates
