#pragma once

#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/WorldMatrix.h"
#include "platform/render/CameraProjection.h"

namespace ui {

// A transform's local-to-world mapping, built once per object while a canvas is walked so drawing
// and raycasts need no walk up the hierarchy.
struct WorldMatrix : engine::WorldMatrix {
    WorldMatrix() = default;
    WorldMatrix(const engine::WorldMatrix& m) : engine::WorldMatrix(m) {}

    // Where a ray meets the local XY plane, in local coordinates; false when edge-on.
    bool RayToLocal(const render::Ray& ray, engine::Vector2* local, engine::Vector3* world) const;
};

}  // namespace ui
