#include "platform/render/LineRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Painter.h"

namespace render {

void LineRenderer::DrawWorld(const RenderContext&, Painter& painter, const CameraProjection& proj) {
    const size_t n = positions.size();
    if (n < 2) return;
    auto screen = [&](size_t i) {
        engine::Vector3 p = positions[i % n];
        if (!useWorldSpace) p = GetTransform().TransformPoint(p);
        return proj.WorldToScreenPoint(p);
    };
    const size_t segments = loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        engine::Vector3 a = screen(i), b = screen(i + 1);
        float upp = proj.UnitsPerPixel(a.z);
        float width = upp > 0 ? widthMultiplier / upp : 1.0f;
        float t = segments > 1 ? static_cast<float>(i) / static_cast<float>(segments - 1) : 0.0f;
        engine::Color c = Tinted(engine::Color::Lerp(startColor, endColor, t));
        painter.DrawLine({a.x, a.y}, {b.x, b.y}, width < 1 ? 1 : width, {c.r, c.g, c.b, c.a});
    }
}

}  // namespace render
