/*
 * Draws a textured quad by projecting a rectangle in the object's local space to the screen and
 * handing it to the painter with the tinted colour.
 */
#include "platform/render/ImageRenderer.h"

#include <optional>

#include "platform/engine/Transform.h"
#include "platform/render/ScreenProjector.h"

namespace render {

void ImageRenderer::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    const LayeredProperties props = Properties();
    std::shared_ptr<const Texture> tex = props.GetTexture("_MainTex");
    if (!tex) tex = texture;
    engine::Color c = Tinted(color) * props.GetColor("_TintColor", engine::Color::White());
    std::optional<ScreenProjector> spare;
    // Starting at minus half the size centres the quad: a 2x1 image spans -1 to 1 across and -0.5
    // to 0.5 up.
    const PaintQuad q = ScreenProjector::For(ctx, proj, spare)
                            .Through(GetTransform().LocalToWorld())
                            .Quad(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    painter.DrawQuad(q, tex.get(), {}, {c.r, c.g, c.b, c.a});
}

}  // namespace render
