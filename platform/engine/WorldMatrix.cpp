/*
 * Builds a transform's mapping from its scale, rotation and position, and composes it with those
 * of its ancestors.
 */
#include "platform/engine/WorldMatrix.h"

#include "platform/engine/Transform.h"

namespace engine {

WorldMatrix WorldMatrix::FromLocal(const Transform& tr) {
    WorldMatrix m;
    const Quaternion q = tr.LocalRotation();
    const Vector3 s = tr.LocalScale();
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

WorldMatrix WorldMatrix::Of(const Transform& tr) {
    WorldMatrix m = FromLocal(tr);
    // Each parent multiplies from the left, so the child's map runs first: under a parent at x 1
    // with scale 2, local x 3 lands at 1 + 2 * 3 = 7.
    for (const Transform* p = tr.Parent(); p; p = p->Parent()) m = FromLocal(*p) * m;
    return m;
}

}  // namespace engine
