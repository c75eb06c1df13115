#pragma once
// A field-of-view fan in the vertical XY plane, turned by the roll; the shared material is
// written directly and the point list is made anew every frame.
#include "world/FieldOfViewFan.h"

class FieldOfView2D : public FieldOfViewFan {
public:
    std::string TAG;  // not read

protected:
    float LocalTurn() const override;
    bool OnGround() const override { return false; }
    float StartAngle() const override;
    engine::Vector3 FacingAxis() const override;
    std::shared_ptr<::render::Material> TakeMaterial(::render::Renderer& renderer) override;
};
