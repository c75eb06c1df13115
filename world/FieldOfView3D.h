#pragma once
// The local player's field of view on the ground: the fan turns with the yaw in the XZ plane and
// the point list is kept from frame to frame.
#include "world/FieldOfViewFan.h"

class FieldOfView3D : public FieldOfViewFan {
public:
    float lastRadius = 0;  // not read

protected:
    float LocalTurn() const override;
    bool OnGround() const override { return true; }
    float StartAngle() const override;
    engine::Vector3 FacingAxis() const override;
    std::shared_ptr<::render::Material> TakeMaterial(::render::Renderer& renderer) override;
    bool ColouredSeenLine() const override { return true; }
    bool KeepsPoints() const override { return true; }
    void OnLateUpdate() override;
};
