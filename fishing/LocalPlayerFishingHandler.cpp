#include "fishing/LocalPlayerFishingHandler.h"

#include <algorithm>
#include <cmath>

engine::Vector3 LocalPlayerFishingHandler::CastTarget(const engine::Vector3& position, const engine::Vector3& forward,
                                                       float holdSeconds) {
  // A NaN hold counts as the shortest cast.
  float hold = std::isnan(holdSeconds) ? MIN_CAST_HOLD : std::clamp(holdSeconds, MIN_CAST_HOLD, MAX_CAST_HOLD);
  return position + forward * (CAST_DISTANCE * hold);
}
