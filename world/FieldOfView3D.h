#pragma once
// The local player's field of view on the ground: the fan turns with the yaw in the XZ plane and
// the point list is kept from frame to frame.
#include "world/FieldOfViewFan.h"

class FieldOfView3D : public FieldOfViewFan {
 public:
  float lastRadius = 0;  // not read

  // Angle 0 is world +z; angles grow clockwise seen from above.
  engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const override;

 protected:
  float StartAngle() const override;
  engine::Vector3 FacingAxis() const override;
  std::shared_ptr<::render::Material> TakeMaterial(::render::Renderer& renderer) override;
  bool ColouredSeenLine() const override { return true; }
  bool KeepsPoints() const override { return true; }
  void OnLateUpdate() override;
};
