#include "world/FieldOfView3D.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

bool IsZero(const engine::Vector3& v) { return engine::Vector3::Distance(v, engine::Vector3::Zero()) < 0.00001f; }
}  // namespace

void FieldOfView3D::OnLateUpdate() { DrawFieldOfView(); }

int32_t FieldOfView3D::StepCount() const {
  const float steps = viewAngle * meshResolution;
  if (!(steps > 0)) return 0;
  // Halves go to the even neighbour.
  return static_cast<int32_t>(std::nearbyint(std::fmin(steps, 100000.0f)));
}

engine::Vector3 FieldOfView3D::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += GetTransform().EulerAngles().y;
  const float a = angleInDegrees * kDegToRad;
  return {std::sin(a), 0, std::cos(a)};
}

FieldOfView3D::ViewCastInfo FieldOfView3D::ViewCast(float globalAngle) const {
  const engine::Vector3 dir = DirFromAngle(globalAngle, true);
  const engine::Vector3 origin = GetTransform().Position();
  if (rayCast)
    if (auto hit = rayCast(origin, dir, viewRadius)) return {true, hit->point, hit->distance, globalAngle};
  return {false, origin + dir * viewRadius, viewRadius, globalAngle};
}

FieldOfView3D::EdgeInfo FieldOfView3D::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const {
  EdgeInfo edge;
  float minAngle = minViewCast.angle, maxAngle = maxViewCast.angle;
  for (int32_t i = 0; i < edgeResolveIterations; ++i) {
    const float angle = (minAngle + maxAngle) / 2;
    const ViewCastInfo cast = ViewCast(angle);
    const bool exceeded = std::fabs(minViewCast.dst - cast.dst) > edgeDstThreshold;
    if (cast.hit == minViewCast.hit && !exceeded) {
      minAngle = angle;
      edge.pointA = cast.point;
    } else {
      maxAngle = angle;
      edge.pointB = cast.point;
    }
  }
  return edge;
}

void FieldOfView3D::DrawFieldOfView() {
  const int32_t stepCount = StepCount();
  const float stepAngle = stepCount > 0 ? viewAngle / static_cast<float>(stepCount) : 0;
  viewPoints.clear();
  viewPoints.reserve(static_cast<size_t>(2 * stepCount + 2));
  const float start = GetTransform().EulerAngles().y - viewAngle / 2;
  ViewCastInfo previous;
  for (int32_t i = 0; i <= stepCount; ++i) {
    const ViewCastInfo cast = ViewCast(start + stepAngle * static_cast<float>(i));
    if (i > 0) {
      const bool exceeded = std::fabs(previous.dst - cast.dst) > edgeDstThreshold;
      if (previous.hit != cast.hit || (previous.hit && cast.hit && exceeded)) {
        const EdgeInfo edge = FindEdge(previous, cast);
        if (!IsZero(edge.pointA)) viewPoints.push_back(edge.pointA);
        if (!IsZero(edge.pointB)) viewPoints.push_back(edge.pointB);
      }
    }
    viewPoints.push_back(cast.point);
    previous = cast;
  }
  const size_t n = viewPoints.size();
  viewMesh.vertices.assign(n + 1, engine::Vector3::Zero());
  viewMesh.triangles.clear();
  for (size_t k = 0; k < n; ++k) viewMesh.vertices[k + 1] = GetTransform().InverseTransformPoint(viewPoints[k]);
  for (size_t k = 0; k + 1 < n; ++k) {
    viewMesh.triangles.push_back(0);
    viewMesh.triangles.push_back(static_cast<int32_t>(k + 1));
    viewMesh.triangles.push_back(static_cast<int32_t>(k + 2));
  }
}
