#pragma once
// Maps the ground under a player to its footstep clip path ("...{0:D2}", the step number).
#include <cstdint>
#include <string>
#include <vector>

enum class TerrainTypes : int32_t {
    Dirt = 0,
    Metal = 1,
    Wood = 2,
    Concrete = 3,
    Carpet = 4,
    Ceramic = 5,
    Grass = 6,
    InvalidTerrain = 7,
};

struct TerrainFootstepPair {
    TerrainTypes terrainType = TerrainTypes::Dirt;
    std::string footStepSound;
};

class FootstepsSFXData {
public:
    static constexpr const char* DEFAULT_FOOTSTEP_CLIP = "Sounds/FS/FS_Dirt{0:D2}";
    std::vector<TerrainFootstepPair> footstepsSounds;

    // The last pair listed for the terrain wins; the dirt clip when none is listed.
    std::string GetFootstepClip(TerrainTypes terrain) const;
};
