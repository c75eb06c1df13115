#include "world/LightFOV.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

engine::Vector3 LightFOV::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees -= GetTransform().EulerAngles().z;
  const float a = angleInDegrees * kDegToRad;
  return {std::sin(a), std::cos(a), 0};
}

float LightFOV::StartAngle() const { return -GetTransform().EulerAngles().z - viewAngle / 2; }

engine::Vector3 LightFOV::FacingAxis() const { return GetTransform().Up(); }

std::shared_ptr<::render::Material> LightFOV::TakeMaterial(::render::Renderer& renderer) {
  const auto& shared = renderer.SharedMaterial();
  auto copy = shared ? shared->Instance() : std::make_shared<::render::Material>("Default", "Light (Instance)");
  renderer.SetSharedMaterial(copy);
  return copy;
}

void LightFOV::WriteExtraValues(::render::Material& material) { material.SetFloat("_Intense", Intensity); }
