#include "world/FieldOfView2D.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

engine::Vector3 FieldOfView2D::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += GetTransform().EulerAngles().z;
  const float a = angleInDegrees * kDegToRad;
  return {std::sin(a), std::cos(a), 0};
}

float FieldOfView2D::StartAngle() const { return GetTransform().EulerAngles().y - viewAngle / 2; }

engine::Vector3 FieldOfView2D::FacingAxis() const { return GetTransform().Up(); }

std::shared_ptr<::render::Material> FieldOfView2D::TakeMaterial(::render::Renderer& renderer) {
  return renderer.SharedMaterial();
}
