#include "minigames/MinigameTemplates.h"

#include "minigames/circularsliders/CircularSlidersTemplates.h"
#include "minigames/landrocket/LandRocketTemplates.h"
#include "platform/engine/Engine.h"

namespace MinigameTemplates {

void Register(engine::Engine& engine) {
  // One line per mini-game family, each calling its own <Family>Templates::Register(engine).
  CircularSlidersTemplates::Register(engine);
  LandRocketTemplates::Register(engine);
}

}  // namespace MinigameTemplates
