#pragma once
// How far a player sees: the base radius scaled by the match's vision modifiers, or the short
// radius of the lights sabotage.
class GamePlayer;

namespace VisionRange {

inline constexpr float kDefaultRadius = 12.0f;
inline constexpr float kLightsRadius = 2.4f;

}  // namespace VisionRange

// 12 x the Turncloak modifier for a Turncloak, 2.4 while affected by the lights, else 12 x the
// normal modifier; 12 for no player, and a modifier of 1 while no runner is up.
float VisionRangeFor(const GamePlayer* player);
