/*
 * Supplies the fan base class with angles, a facing axis and a material for a cone that follows
 * the object's Z rotation with the sign reversed.
 */
#include "world/LightFOV.h"

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

float LightFOV::LocalTurn() const { return -GetTransform().EulerAngles().z; }

// Centres the cone on its turn: a Z angle of 30 with a viewAngle of 90 starts at -30 - 45 = -75.
float LightFOV::StartAngle() const { return -GetTransform().EulerAngles().z - viewAngle / 2; }

engine::Vector3 LightFOV::FacingAxis() const { return GetTransform().Up(); }

std::shared_ptr<::render::Material> LightFOV::TakeMaterial(::render::Renderer& renderer) {
    const auto& shared = renderer.SharedMaterial();
    auto copy = shared ? shared->Instance() : std::make_shared<::render::Material>("Default", "Light (Instance)");
    renderer.SetSharedMaterial(copy);
    return copy;
}

void LightFOV::WriteExtraValues(::render::Material& material) { material.SetFloat("_Intense", Intensity); }
