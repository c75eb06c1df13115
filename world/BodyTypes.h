#pragma once
// Which footsteps a body makes.
#include <cstdint>

enum class BodyTypes : uint8_t { Humanoid = 0, Alien = 1 };
