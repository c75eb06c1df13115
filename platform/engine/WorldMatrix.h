#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

class Transform;

// A local-to-world mapping as three axis columns and a translation: world = t + c0 x + c1 y + c2 z.
struct WorldMatrix {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t;

    // The transform's own local map (rotation after scale, then the local position).
    static WorldMatrix FromLocal(const Transform& tr);
    // The whole chain up to the root, walked now.
    static WorldMatrix Of(const Transform& tr);
    // This map applied after `local`.
    WorldMatrix operator*(const WorldMatrix& local) const {
        WorldMatrix out;
        out.c0 = Direction(local.c0);
        out.c1 = Direction(local.c1);
        out.c2 = Direction(local.c2);
        out.t = Point(local.t);
        return out;
    }
    Vector3 Direction(Vector3 l) const { return c0 * l.x + c1 * l.y + c2 * l.z; }
    Vector3 Point(Vector3 l) const { return t + c0 * l.x + c1 * l.y + c2 * l.z; }
};

}  // namespace engine
