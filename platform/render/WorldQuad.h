#pragma once

#include "platform/engine/Transform.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Painter.h"

namespace render {

// Projects a quad of the transform's local XY plane (min corner and size, in local units)
// onto the screen: the corners go through the camera, the result is the parallelogram spanned
// by the projected bottom-left, bottom-right and top-left corners.
PaintQuad ProjectLocalQuad(const engine::Transform& t, const CameraProjection& proj, float x0, float y0,
                           float width, float height);

}  // namespace render
