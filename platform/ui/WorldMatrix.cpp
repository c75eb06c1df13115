/*
 * Intersects a ray with the plane spanned by c0 and c1 through t, then expresses the hit in that
 * basis.
 */
#include "platform/ui/WorldMatrix.h"

#include <cmath>

namespace ui {

using engine::Vector2;
using engine::Vector3;

bool WorldMatrix::RayToLocal(const render::Ray& ray, Vector2* local, Vector3* world) const {
    Vector3 n = Vector3::Cross(c0, c1);
    float denom = Vector3::Dot(ray.direction, n);
    if (std::fabs(denom) < 1e-12f) return false;
    float k = Vector3::Dot(t - ray.origin, n) / denom;
    Vector3 p = ray.GetPoint(k);
    Vector3 d = p - t;
    // Solves d = x*c0 + y*c1 by dot products, so scaled or skewed axes work: c0=(2,0,0),
    // c1=(0,1,0), d=(4,3,0) gives (2,3).
    float a = Vector3::Dot(c0, c0), b = Vector3::Dot(c0, c1), c = Vector3::Dot(c1, c1);
    float det = a * c - b * b;
    if (std::fabs(det) < 1e-20f) return false;
    float u = Vector3::Dot(c0, d), v = Vector3::Dot(c1, d);
    if (local) *local = {(c * u - b * v) / det, (a * v - b * u) / det};
    if (world) *world = p;
    return true;
}

}  // namespace ui
