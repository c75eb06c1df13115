/*
 * Answers the fan's questions for the XY plane: local angles add the z rotation, targets are
 * measured from the up axis, and the renderer's shared material is used as it is.
 */
#include "world/FieldOfView2D.h"

#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

float FieldOfView2D::LocalTurn() const { return GetTransform().EulerAngles().z; }

float FieldOfView2D::StartAngle() const { return GetTransform().EulerAngles().y - viewAngle / 2; }

engine::Vector3 FieldOfView2D::FacingAxis() const { return GetTransform().Up(); }

std::shared_ptr<::render::Material> FieldOfView2D::TakeMaterial(::render::Renderer& renderer) {
    return renderer.SharedMaterial();
}
