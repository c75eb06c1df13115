/*
 * Draws its numbers from one 64-bit Mersenne Twister, so the seed and the order of calls fix the
 * sequence.
 */
#include "platform/engine/Random.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace engine {

Random::Random(uint64_t seed) : gen_(seed) {}

void Random::Seed(uint64_t seed) { gen_.seed(seed); }

float Random::Value() {
    // 24 random bits over [0, 1] inclusive
    return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The upper bound of the distribution is inclusive, hence the - 1: Range(0, 3) draws 0, 1 or
    // 2.
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(gen_));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

uint32_t Random::NextUInt() { return static_cast<uint32_t>(gen_() >> 32); }

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The square root spreads points evenly by area: the inner half radius holds a quarter of the
    // disc, and a draw of 0.25 maps to 0.5.
    float r = std::sqrt(Value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector3 Random::OnUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z covers it evenly.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {std::cos(angle) * r, std::sin(angle) * r, z};
}

}  // namespace engine
