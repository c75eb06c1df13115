/*
 * Turns UI positions into screen pixels, either by dropping z for an overlay or through the camera
 * projection. The Quad overloads map three corners this way and differ only in where the
 * local-to-world step comes from: a RectTransform or a ready WorldMatrix.
 */
#include "platform/ui/UIDrawContext.h"

#include "platform/ui/RectTransform.h"

namespace ui {

engine::Vector2 UIScreenMapper::ToScreen(engine::Vector3 world) const {
    if (overlay) return {world.x, world.y};
    engine::Vector3 s = projection.WorldToScreenPoint(world);
    return {s.x, s.y};
}

render::PaintQuad UIScreenMapper::Quad(const RectTransform& rt) const {
    engine::Rect r = rt.GetRect();
    return Quad(rt, r.x, r.y, r.width, r.height);
}

render::PaintQuad UIScreenMapper::Quad(const RectTransform& rt, float x0, float y0, float width, float height) const {
    // The quad is an origin and two edges, and the fourth corner follows from them. An
    // untransformed overlay rect at (10, 20) sized 30 by 40 gives origin (10, 20) and edges (30,
    // 0) and (0, 40).
    engine::Vector2 o = ToScreen(rt.TransformPoint({x0, y0, 0}));
    engine::Vector2 r = ToScreen(rt.TransformPoint({x0 + width, y0, 0}));
    engine::Vector2 u = ToScreen(rt.TransformPoint({x0, y0 + height, 0}));
    return {{o.x, o.y}, {r.x - o.x, r.y - o.y}, {u.x - o.x, u.y - o.y}};
}

}  // namespace ui

namespace ui {

render::PaintQuad UIScreenMapper::Quad(const WorldMatrix& m, float x0, float y0, float width, float height) const {
    engine::Vector2 o = ToScreen(m.Point({x0, y0, 0}));
    engine::Vector2 r = ToScreen(m.Point({x0 + width, y0, 0}));
    engine::Vector2 u = ToScreen(m.Point({x0, y0 + height, 0}));
    return {{o.x, o.y}, {r.x - o.x, r.y - o.y}, {u.x - o.x, u.y - o.y}};
}

}  // namespace ui
