/*
 * Turns a player's state into a sight radius, the first matching case winning.
 */
#include "world/VisionRange.h"

#include "match/GamePlayer.h"
#include "match/GameRunner.h"

float VisionRangeFor(const GamePlayer* player) {
    if (!player) return VisionRange::kDefaultRadius;
    const GameRunner* runner = GameRunner::Current();
    // Tested before isAffectedByLights, so a Turncloak is not cut to kLightsRadius.
    if (player->IsTurncloak()) return VisionRange::kDefaultRadius * (runner ? runner->VisionTurncloakModifier() : 1.0f);
    if (player->effects.isAffectedByLights) return VisionRange::kLightsRadius;
    return VisionRange::kDefaultRadius * (runner ? runner->VisionNormalModifier() : 1.0f);
}
