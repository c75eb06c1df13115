#pragma once
// Kinds of sabotage a map offers.
#include <cstdint>

enum class GameSabotageType : uint8_t {
    Door = 0,
    Lights = 1,
    AlienAbduction = 2,
    ParticleAccelerator = 3,
    StickyBugs = 4,
    Network = 5,
};
