/*
 * Picks the footstep clip for a terrain by searching the configured pairs from the back.
 */
#include "core/audio/emitters/FootstepsSFXData.h"

std::string FootstepsSFXData::GetFootstepClip(TerrainTypes terrain) const {
    for (auto it = footstepsSounds.rbegin(); it != footstepsSounds.rend(); ++it)
        if (it->terrainType == terrain) return it->footStepSound;
    return DEFAULT_FOOTSTEP_CLIP;
}
