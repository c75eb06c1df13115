#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/CameraProjection.h"

namespace ui {

// A transform's local-to-world mapping as three axis columns and a translation, built once per
// object while a canvas is walked so drawing and raycasts need no walk up the hierarchy.
struct WorldMatrix {
    engine::Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t;

    static WorldMatrix FromLocal(const engine::Transform& tr);
    static WorldMatrix Of(const engine::Transform& tr);
    WorldMatrix operator*(const WorldMatrix& local) const;
    engine::Vector3 Point(engine::Vector3 l) const { return t + c0 * l.x + c1 * l.y + c2 * l.z; }
    // Where a ray meets the local XY plane, in local coordinates; false when edge-on.
    bool RayToLocal(const render::Ray& ray, engine::Vector2* local, engine::Vector3* world) const;
};

}  // namespace ui
