#pragma once
// The match's cinematics under the HUD: round intros, result screen, ejection and kill scenes.
// No art exists: flat colours and text stand in for the filmed stages.
#include "platform/engine/Transform.h"

namespace HUDCinematicTemplates {
void Build(engine::Transform& hud);
}
