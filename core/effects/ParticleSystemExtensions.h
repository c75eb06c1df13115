#pragma once
#include "platform/engine/Color.h"
#include "platform/render/ParticleSystem.h"

namespace ParticleSystemExtensions {
// Makes the system's start colour that one constant colour.
void SetColor(render::ParticleSystem* system, engine::Color color);
}  // namespace ParticleSystemExtensions
