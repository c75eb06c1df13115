#pragma once
// Whether a player stands where the client lets it use a console: its action capsule touches the
// console's square trigger volume.
#include "platform/engine/Vector2.h"
#include "world/WorldTemplates.h"

namespace standin {

// How far a player's ground point may lie outside a console's volume: the action capsule's radius.
inline constexpr float kUseReach = WorldTemplates::kActionRangeRadius;

// Ground distance from a point to the square use volume centred on a console (0 inside it).
float DistanceToUseVolume(engine::Vector2 at, engine::Vector2 console);

}  // namespace standin
