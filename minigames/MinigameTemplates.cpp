#include "minigames/MinigameTemplates.h"

#include "minigames/circuit/CircuitTemplates.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/wires/WiresTemplates.h"
#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "minigames/solar/SolarRefuelTemplates.h"
#include "platform/engine/Engine.h"

namespace MinigameTemplates {

void Register(engine::Engine& engine) {
  // One line per mini-game family, each calling its own <Family>Templates::Register(engine).
  CircuitTemplates::Register(engine);
  ColorKeysTemplates::Register(engine);
  WiresTemplates::Register(engine);
  SolarRefuelTemplates::Register(engine);
  ElectricBoxTemplates::Register(engine);
}

}  // namespace MinigameTemplates
