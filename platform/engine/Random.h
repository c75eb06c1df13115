#pragma once
// A seedable pseudo-random source for gameplay and shuffles (not for secrets: see SecureRandom).
#include <cstdint>
#include <random>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed);
    void Seed(uint64_t seed);
    // Uniform in [0, 1].
    float Value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    uint32_t NextUInt();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
