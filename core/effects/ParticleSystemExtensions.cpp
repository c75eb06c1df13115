/*
 * Sets the start colour of a particle system and ignores null.
 */
#include "core/effects/ParticleSystemExtensions.h"

namespace ParticleSystemExtensions {
void SetColor(render::ParticleSystem* system, engine::Color color) {
    if (system) system->startColor = color;
}
}  // namespace ParticleSystemExtensions
