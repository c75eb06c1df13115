/*
 * Maps a local rectangle to the screen by projecting three of its corners and taking edge vectors
 * from the first. The fourth corner is implied, so perspective within the quad is not kept.
 */
#include "platform/render/WorldQuad.h"

namespace render {

PaintQuad ProjectLocalQuad(const engine::Transform& t, const CameraProjection& proj, float x0, float y0,
                           float width, float height) {
    const engine::WorldMatrix& world = t.LocalToWorld();
    engine::Vector3 o = proj.WorldToScreenPoint(world.Point({x0, y0, 0}));
    engine::Vector3 r = proj.WorldToScreenPoint(world.Point({x0 + width, y0, 0}));
    engine::Vector3 u = proj.WorldToScreenPoint(world.Point({x0, y0 + height, 0}));
    return {{o.x, o.y}, {r.x - o.x, r.y - o.y}, {u.x - o.x, u.y - o.y}};
}

}  // namespace render
