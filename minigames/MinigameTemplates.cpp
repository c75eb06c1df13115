#include "minigames/MinigameTemplates.h"

#include "minigames/candle/CandleTemplates.h"
#include "minigames/circuit/CircuitTemplates.h"
#include "minigames/circularsliders/CircularSlidersTemplates.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/landrocket/LandRocketTemplates.h"
#include "minigames/wires/WiresTemplates.h"
#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "minigames/solar/SolarRefuelTemplates.h"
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
  ColorKeysTemplates::Register(engine);
  LandRocketTemplates::Register(engine);
  WiresTemplates::Register(engine);
  SolarRefuelTemplates::Register(engine);
  ElectricBoxTemplates::Register(engine);
  MineralSynthTemplates::Register(engine);
  GrabLavaTemplates::Register(engine);
  LightsTemplates::Register(engine);
  GargoylesTemplates::Register(engine);
  LibraryTemplates::Register(engine);
}

}  // namespace MinigameTemplates
