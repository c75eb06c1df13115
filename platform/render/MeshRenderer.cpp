#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Painter.h"

namespace render {

void MeshRenderer::DrawWorld(const RenderContext&, Painter& painter, const CameraProjection& proj) {
    engine::Color c = Tinted(color);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        engine::Vector3 local{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                              (i & 4 ? 0.5f : -0.5f) * size.z};
        engine::Vector3 s = proj.WorldToScreenPoint(GetTransform().TransformPoint(local));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    PaintColor pc{c.r, c.g, c.b, c.a};
    if (shape == Shape::Box)
        painter.FillRect(x0, y0, x1, y1, pc);
    else
        painter.FillEllipse({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f, pc);
}

}  // namespace render
