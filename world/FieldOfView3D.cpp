/*
 * Answers the fan's questions for the ground plane: the y rotation turns local angles and centres
 * the sweep, so a yaw of 90 with a viewAngle of 60 starts at 60 degrees, and targets are measured
 * from the forward axis.
 */
#include "world/FieldOfView3D.h"

#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

float FieldOfView3D::LocalTurn() const { return GetTransform().EulerAngles().y; }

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
