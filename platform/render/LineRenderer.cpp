/*
 * Projects a polyline's points to the screen and paints it segment by segment, with width and
 * colour worked out for each one.
 */
#include "platform/render/LineRenderer.h"

#include <optional>

#include "platform/engine/Transform.h"
#include "platform/render/ScreenProjector.h"
#include "platform/render/Painter.h"

namespace render {

void LineRenderer::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    const size_t n = positions.size();
    if (n < 2) return;
    std::optional<ScreenProjector> spare;
    const ScreenProjector& view = ScreenProjector::For(ctx, proj, spare);
    std::optional<LocalScreenMap> local;
    if (!useWorldSpace) local = view.Through(GetTransform().LocalToWorld());
    auto screen = [&](size_t i) {
        // The modulo takes index n back to the first point, which closes a loop.
        const engine::Vector3 p = positions[i % n];
        return local ? local->Point(p) : view.Point(p);
    };
    const size_t segments = loop ? n : n - 1;
    engine::Vector3 b = screen(0);
    for (size_t i = 0; i < segments; ++i) {
        // The previous end point is reused, so each step projects just one new point.
        const engine::Vector3 a = b;
        b = screen(i + 1);
        // Width follows the depth of the segment's start: 0.1 units at 0.01 units per pixel gives
        // 10 pixels, and thin lines stay at least 1 pixel wide.
        float upp = view.UnitsPerPixel(a.z);
        float width = upp > 0 ? widthMultiplier / upp : 1.0f;
        // With four segments t runs 0, 1/3, 2/3, 1; a single segment keeps startColor.
        float t = segments > 1 ? static_cast<float>(i) / static_cast<float>(segments - 1) : 0.0f;
        engine::Color c = Tinted(engine::Color::Lerp(startColor, endColor, t));
        painter.DrawLine({a.x, a.y}, {b.x, b.y}, width < 1 ? 1 : width, {c.r, c.g, c.b, c.a});
    }
}

}  // namespace render
