#pragma once
// A light cone in the vertical XY plane with an intensity: a fan turned against the roll, drawn
// with its own copy of the material, which it sets as the renderer's shared one.
#include "world/FieldOfViewFan.h"

class LightFOV : public FieldOfViewFan {
public:
    bool A = false;  // not read
    float Intensity = 1;

protected:
    float LocalTurn() const override;
    bool OnGround() const override { return false; }
    float StartAngle() const override;
    engine::Vector3 FacingAxis() const override;
    std::shared_ptr<::render::Material> TakeMaterial(::render::Renderer& renderer) override;
    void WriteExtraValues(::render::Material& material) override;
    const char* PositionProperty() const override { return "_LightPosition"; }
};
