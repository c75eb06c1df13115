#include "world/FieldOfView3D.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

engine::Vector3 FieldOfView3D::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += GetTransform().EulerAngles().y;
  const float a = angleInDegrees * kDegToRad;
  return {std::sin(a), 0, std::cos(a)};
}

float FieldOfView3D::StartAngle() const { return GetTransform().EulerAngles().y - viewAngle / 2; }

engine::Vector3 FieldOfView3D::FacingAxis() const { return GetTransform().Forward(); }

std::shared_ptr<::render::Material> FieldOfView3D::TakeMaterial(::render::Renderer& renderer) {
  // Its own copy, kept as the renderer's own material.
  renderer.GetMaterial();
  return renderer.SharedMaterial();
}

void FieldOfView3D::OnLateUpdate() {
  FieldOfViewFan::OnLateUpdate();
  lastRadius = viewRadius;
}
