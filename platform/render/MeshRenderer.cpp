#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"

namespace render {

void MeshRenderer::DrawWorld(const RenderContext&, Painter& painter, const CameraProjection& proj) {
    float x0, y0, x1, y1;
    ScreenBox(proj, GetTransform(), {{}, size}, x0, y0, x1, y1);
    DrawStandIn(painter, x0, y0, x1, y1, color, shape == Shape::Box);
}

Bounds MeshRenderer::WorldBounds() const { return TransformBounds(GetTransform(), {{}, size}); }

}  // namespace render
