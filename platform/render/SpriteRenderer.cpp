#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/render/WorldQuad.h"

namespace render {

namespace {

PaintColor Lighten(engine::Color c, float amount) {
    const float k = std::clamp(amount, 0.0f, 1.0f);
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

}  // namespace

void SpriteRenderer::DrawWorld(const RenderContext&, Painter& painter, const CameraProjection& proj) {
    const PropertyBag p = EffectiveProperties();
    engine::Color c = Tinted(color);
    if (p.HasProperty("_Fade")) c.a *= std::clamp(p.GetFloat("_Fade"), 0.0f, 1.0f);
    if (c.a <= 0) return;
    engine::Vector2 extent = sprite ? sprite->Bounds() : size;
    engine::Vector2 pivot = sprite ? sprite->Pivot() : engine::Vector2{0.5f, 0.5f};
    const float dx = p.GetFloat("_DisplacementX") * extent.x;
    const float dy = p.GetFloat("_DisplacementY") * extent.y;
    const float x0 = -pivot.x * extent.x + dx, y0 = -pivot.y * extent.y + dy;

    const float border = p.GetFloat("_BorderThickness");
    const float intensity = std::clamp(p.GetFloat("_BorderIntensity"), 0.0f, 1.0f);
    if (border > 0 && intensity > 0) {
        engine::Color bc = p.GetColor("_BorderColor");
        PaintQuad ring = ProjectLocalQuad(GetTransform(), proj, x0 - border, y0 - border, extent.x + 2 * border,
                                          extent.y + 2 * border);
        painter.DrawQuad(ring, nullptr, {}, {bc.r, bc.g, bc.b, bc.a * intensity * c.a});
    }

    PaintQuad q = ProjectLocalQuad(GetTransform(), proj, x0, y0, extent.x, extent.y);
    if (flipX) {
        q.origin = {q.origin.x + q.u.x, q.origin.y + q.u.y};
        q.u = {-q.u.x, -q.u.y};
    }
    if (flipY) {
        q.origin = {q.origin.x + q.v.x, q.origin.y + q.v.y};
        q.v = {-q.v.x, -q.v.y};
    }
    const PaintColor tint = Lighten(c, p.GetFloat("_HighlightValue"));
    if (auto mainTex = p.GetTexture("_MainTex")) {
        painter.DrawQuad(q, mainTex.get(), {}, tint);
    } else if (sprite) {
        auto uv = sprite->UvRect();
        painter.DrawQuad(q, sprite->GetTexture().get(), {uv.x, uv.y, uv.w, uv.h}, tint);
    } else {
        painter.DrawQuad(q, nullptr, {}, tint);
    }
}

}  // namespace render
