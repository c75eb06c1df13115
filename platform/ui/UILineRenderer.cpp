/*
 * Draws and hit-tests a line through a list of points. Both methods walk the same segments and
 * convert points with Local, so clicks match what is drawn; a change to the stepping must be made
 * in both.
 */
#include "platform/ui/UILineRenderer.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace ui {

engine::Vector2 UILineRenderer::Local(engine::Vector2 p) const {
    if (!relativeSize) return p;
    auto* rt = GetRectTransform();
    if (!rt) return p;
    engine::Rect r = rt->GetRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height};
}

bool UILineRenderer::IsRaycastLocationValid(engine::Vector2 lp) const {
    // With lineList, five points give segments 0-1 and 2-3, and the odd last point is ignored.
    const size_t step = lineList ? 2 : 1;
    for (size_t i = 0; i + 1 < points.size(); i += step) {
        engine::Vector2 a = Local(points[i]), b = Local(points[i + 1]);
        engine::Vector2 ab = b - a;
        float len2 = ab.SqrMagnitude();
        // t is the nearest place on the segment, clamped to its ends; a zero-length segment uses
        // its point. From (0, 0) to (10, 0), lp (4, 0.5) gives t 0.4 and distance 0.5, a hit at
        // thickness 2.
        float t = len2 > 0 ? engine::Vector2::Dot(lp - a, ab) / len2 : 0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        if ((a + ab * t - lp).Magnitude() <= lineThickness * 0.5f) return true;
    }
    return false;
}

void UILineRenderer::Draw(UIDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt || points.size() < 2) return;
    render::PaintColor c = PaintColorFor(ctx, EffectiveColor());
    // Thickness in screen pixels: the rect's x axis length per unit.
    engine::Vector2 o = ctx.ToScreen({0, 0, 0});
    engine::Vector2 x = ctx.ToScreen({1, 0, 0});
    float scale = (x - o).Magnitude();
    const size_t step = lineList ? 2 : 1;
    for (size_t i = 0; i + 1 < points.size(); i += step) {
        engine::Vector2 a = Local(points[i]), b = Local(points[i + 1]);
        engine::Vector2 sa = ctx.ToScreen({a.x, a.y, 0});
        engine::Vector2 sb = ctx.ToScreen({b.x, b.y, 0});
        ctx.painter.DrawLine({sa.x, sa.y}, {sb.x, sb.y}, lineThickness * scale, c);
    }
}

}  // namespace ui
