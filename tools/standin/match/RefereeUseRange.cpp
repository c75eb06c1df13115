/*
 * Measures how far a ground point lies outside an axis-aligned square around a console; a
 * non-finite point counts as infinitely far, so no finite reach covers it.
 */
#include "tools/standin/match/RefereeUseRange.h"

#include <algorithm>
#include <cmath>

namespace standin {

float DistanceToUseVolume(engine::Vector2 at, engine::Vector2 console) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return INFINITY;
  constexpr float half = WorldTemplates::kUseVolumeSide / 2;
  const float dx = std::max(0.0f, std::fabs(at.x - console.x) - half);
  const float dz = std::max(0.0f, std::fabs(at.y - console.y) - half);
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace standin
