#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/WorldQuad.h"

namespace render {

void SpriteRenderer::DrawWorld(const RenderContext&, Painter& painter, const CameraProjection& proj) {
    engine::Color c = Tinted(color);
    engine::Vector2 extent = sprite ? sprite->Bounds() : size;
    engine::Vector2 pivot = sprite ? sprite->Pivot() : engine::Vector2{0.5f, 0.5f};
    PaintQuad q = ProjectLocalQuad(GetTransform(), proj, -pivot.x * extent.x, -pivot.y * extent.y, extent.x,
                                   extent.y);
    if (flipX) {
        q.origin = {q.origin.x + q.u.x, q.origin.y + q.u.y};
        q.u = {-q.u.x, -q.u.y};
    }
    if (flipY) {
        q.origin = {q.origin.x + q.v.x, q.origin.y + q.v.y};
        q.v = {-q.v.x, -q.v.y};
    }
    if (sprite) {
        auto uv = sprite->UvRect();
        painter.DrawQuad(q, sprite->GetTexture().get(), {uv.x, uv.y, uv.w, uv.h}, {c.r, c.g, c.b, c.a});
    } else {
        painter.DrawQuad(q, nullptr, {}, {c.r, c.g, c.b, c.a});
    }
}

}  // namespace render
