#pragma once
// The match's cinematics under the HUD: round intros, result screen, ejection and kill scenes.
// No art exists: stand-in bodies and flat colours fill the filmed stages.
#include <memory>

#include "platform/engine/Transform.h"

namespace animation {
struct TimelineAsset;
}

namespace HUDCinematicTemplates {
void Build(engine::Transform& hud);
// The packaged timeline "Animations/Timelines/{name}".
std::shared_ptr<const animation::TimelineAsset> Timeline(engine::Transform& at, const char* name);
}  // namespace HUDCinematicTemplates
