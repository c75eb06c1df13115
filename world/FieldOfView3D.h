#pragma once
// The field of view on the ground: a fan of rays around the facing, cut by obstacles, rebuilt
// into a mesh of the visible area every frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class FieldOfView3D : public engine::Component {
 public:
  struct ViewCastInfo {
    bool hit = false;
    engine::Vector3 point;
    float dst = 0;
    float angle = 0;
  };
  struct EdgeInfo {
    engine::Vector3 pointA;
    engine::Vector3 pointB;
  };
  struct RayHit {
    engine::Vector3 point;
    float distance = 0;
  };
  // A ray against the obstacle layers: the first hit within maxDistance, if any.
  using RayCaster = std::function<std::optional<RayHit>(engine::Vector3 origin, engine::Vector3 direction, float maxDistance)>;
  struct Mesh {
    std::vector<engine::Vector3> vertices;  // local space; vertex 0 is the origin
    std::vector<int32_t> triangles;
  };

  float viewRadius = 12;
  float viewAngle = 360;  // degrees, centred on the facing
  float meshResolution = 1;  // rays per degree
  int32_t edgeResolveIterations = 4;
  float edgeDstThreshold = 0.5f;
  RayCaster rayCast;
  std::vector<engine::Vector3> viewPoints;
  Mesh viewMesh;

  void DrawFieldOfView();
  ViewCastInfo ViewCast(float globalAngle) const;
  EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const;
  // Angle 0 is world +z; angles grow clockwise seen from above.
  engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
  // Rays per frame: the rounded step count plus one.
  int32_t StepCount() const;

 protected:
  void OnLateUpdate() override;
};
