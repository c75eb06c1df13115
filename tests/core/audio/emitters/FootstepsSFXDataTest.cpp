/*
 * Pins how a terrain's footstep clip is looked up in a list of pairs, and what comes back when no
 * pair matches.
 */
#include "core/audio/emitters/FootstepsSFXData.h"

#include <gtest/gtest.h>

namespace {

TEST(FootstepsSFXDataTest, LaterPairWinsAndUnlistedTerrainFallsBackToDirt) {
    FootstepsSFXData data;
    data.footstepsSounds = {{TerrainTypes::Metal, "Sounds/FS/FS_Metal{0:D2}"},
                            {TerrainTypes::Wood, "Sounds/FS/FS_Wood{0:D2}"},
                            {TerrainTypes::Metal, "Sounds/FS/FS_Grate{0:D2}"}};
    // Metal is listed twice, so the Grate pattern of the third pair must win over the first.
    EXPECT_EQ(data.GetFootstepClip(TerrainTypes::Metal), "Sounds/FS/FS_Grate{0:D2}");
    EXPECT_EQ(data.GetFootstepClip(TerrainTypes::Wood), "Sounds/FS/FS_Wood{0:D2}");
    EXPECT_EQ(data.GetFootstepClip(TerrainTypes::Grass), "Sounds/FS/FS_Dirt{0:D2}");
    EXPECT_EQ(FootstepsSFXData{}.GetFootstepClip(TerrainTypes::InvalidTerrain), "Sounds/FS/FS_Dirt{0:D2}");
}

}  // namespace
