#include "platform/ui/WorldMatrix.h"

#include <cmath>

namespace ui {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

WorldMatrix WorldMatrix::FromLocal(const engine::Transform& tr) {
    WorldMatrix m;
    Quaternion q = tr.LocalRotation();
    Vector3 s = tr.LocalScale();
    if (q == Quaternion::Identity()) {
        m.c0 = {s.x, 0, 0};
        m.c1 = {0, s.y, 0};
        m.c2 = {0, 0, s.z};
    } else {
        m.c0 = q * Vector3{s.x, 0, 0};
        m.c1 = q * Vector3{0, s.y, 0};
        m.c2 = q * Vector3{0, 0, s.z};
    }
    m.t = tr.LocalPosition();
    return m;
}

WorldMatrix WorldMatrix::Of(const engine::Transform& tr) {
    WorldMatrix m = FromLocal(tr);
    for (const engine::Transform* p = tr.Parent(); p; p = p->Parent()) m = FromLocal(*p) * m;
    return m;
}

WorldMatrix WorldMatrix::operator*(const WorldMatrix& l) const {
    WorldMatrix out;
    auto dir = [&](Vector3 v) { return c0 * v.x + c1 * v.y + c2 * v.z; };
    out.c0 = dir(l.c0);
    out.c1 = dir(l.c1);
    out.c2 = dir(l.c2);
    out.t = Point(l.t);
    return out;
}

bool WorldMatrix::RayToLocal(const render::Ray& ray, Vector2* local, Vector3* world) const {
    Vector3 n = Vector3::Cross(c0, c1);
    float denom = Vector3::Dot(ray.direction, n);
    if (std::fabs(denom) < 1e-12f) return false;
    float k = Vector3::Dot(t - ray.origin, n) / denom;
    Vector3 p = ray.GetPoint(k);
    Vector3 d = p - t;
    float a = Vector3::Dot(c0, c0), b = Vector3::Dot(c0, c1), c = Vector3::Dot(c1, c1);
    float det = a * c - b * b;
    if (std::fabs(det) < 1e-20f) return false;
    float u = Vector3::Dot(c0, d), v = Vector3::Dot(c1, d);
    if (local) *local = {(c * u - b * v) / det, (a * v - b * u) / det};
    if (world) *world = p;
    return true;
}

}  // namespace ui
