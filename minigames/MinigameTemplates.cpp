#include "minigames/MinigameTemplates.h"

#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "minigames/solar/SolarRefuelTemplates.h"
#include "platform/engine/Engine.h"

namespace MinigameTemplates {

void Register(engine::Engine& engine) {
  // One line per mini-game family, each calling its own <Family>Templates::Register(engine).
  SolarRefuelTemplates::Register(engine);
  ElectricBoxTemplates::Register(engine);
}

}  // namespace MinigameTemplates
