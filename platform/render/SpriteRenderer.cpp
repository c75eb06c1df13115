#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Transform.h"
#include "platform/render/ScreenProjector.h"

namespace render {

namespace {

PaintColor Lighten(engine::Color c, float amount) {
    const float k = std::clamp(amount, 0.0f, 1.0f);
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

}  // namespace

const SpriteRenderer::Values& SpriteRenderer::CurrentValues() const {
    const uint64_t stamp = PropertiesStamp();
    if (valuesStamp_ == stamp) return values_;
    valuesStamp_ = stamp;
    const LayeredProperties p = Properties();
    Values& v = values_;
    v.hasFade = p.HasProperty("_Fade");
    v.fade = p.GetFloat("_Fade");
    v.displacementX = p.GetFloat("_DisplacementX");
    v.displacementY = p.GetFloat("_DisplacementY");
    v.border = p.GetFloat("_BorderThickness");
    v.borderIntensity = p.GetFloat("_BorderIntensity");
    v.borderColor = p.GetColor("_BorderColor");
    v.highlight = p.GetFloat("_HighlightValue");
    v.mainTex = p.GetTexture("_MainTex").get();
    return v;
}

void SpriteRenderer::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    const Values& p = CurrentValues();
    engine::Color c = Tinted(color);
    if (p.hasFade) c.a *= std::clamp(p.fade, 0.0f, 1.0f);
    if (c.a <= 0) return;
    engine::Vector2 extent = sprite ? sprite->Bounds() : size;
    engine::Vector2 pivot = sprite ? sprite->Pivot() : engine::Vector2{0.5f, 0.5f};
    // A sliding door: the picture moves by "_DisplacementX"/"_DisplacementY" sizes and shows only
    // where it still overlaps its rest rect, so at 1 (or -1) it has slid out of sight.
    const float sx = std::clamp(p.displacementX, -1.0f, 1.0f);
    const float sy = std::clamp(p.displacementY, -1.0f, 1.0f);
    if (std::abs(sx) >= 1 || std::abs(sy) >= 1) return;
    // The shown share of the picture, in 0..1 of its width and height.
    const float s0 = std::max(0.0f, -sx), s1 = std::min(1.0f, 1.0f - sx);
    const float t0 = std::max(0.0f, -sy), t1 = std::min(1.0f, 1.0f - sy);
    const engine::Vector2 full = extent;
    extent = {full.x * (s1 - s0), full.y * (t1 - t0)};
    const float x0 = -pivot.x * full.x + std::max(0.0f, sx) * full.x;
    const float y0 = -pivot.y * full.y + std::max(0.0f, sy) * full.y;
    auto shown = [&](UvRect uv) {
        return UvRect{uv.x + s0 * uv.w, uv.y + t0 * uv.h, uv.w * (s1 - s0), uv.h * (t1 - t0)};
    };

    const float border = p.border;
    const float intensity = std::clamp(p.borderIntensity, 0.0f, 1.0f);
    // The border is the shader's outline: the quad grows by it, and the rim is drawn around the
    // sprite's opaque part (around the whole quad without a sprite).
    const float grow = border > 0 && intensity > 0 ? border : 0.0f;
    std::optional<ScreenProjector> spare;
    PaintQuad q = ScreenProjector::For(ctx, proj, spare)
                      .Through(GetTransform().LocalToWorld())
                      .Quad(x0 - grow, y0 - grow, extent.x + 2 * grow, extent.y + 2 * grow);
    if (flipX) {
        q.origin = {q.origin.x + q.u.x, q.origin.y + q.u.y};
        q.u = {-q.u.x, -q.u.y};
    }
    if (flipY) {
        q.origin = {q.origin.x + q.v.x, q.origin.y + q.v.y};
        q.v = {-q.v.x, -q.v.y};
    }
    if (grow > 0) {
        const engine::Color bc = p.borderColor;
        PaintEffect effect;
        const float pixelsPerUnit = std::hypot(q.u.x, q.u.y) / (extent.x + 2 * grow);
        effect.outlineWidth = grow * pixelsPerUnit;
        effect.outlineColor = {bc.r, bc.g, bc.b, bc.a * intensity};
        painter.SetEffect(effect);
    }
    // Texture coordinates grown with the quad; beyond the texture is transparent.
    auto grown = [&](UvRect uv) {
        if (grow <= 0 || extent.x <= 0 || extent.y <= 0) return uv;
        const float gu = grow / extent.x * uv.w, gv = grow / extent.y * uv.h;
        return UvRect{uv.x - gu, uv.y - gv, uv.w + 2 * gu, uv.h + 2 * gv};
    };
    const PaintColor tint = Lighten(c, p.highlight);
    // A radial timer: "_Arc1" degrees of the picture, from the top going clockwise, are left out.
    FillMask arc;
    if (HasPropertyBlock()) {
        const LayeredProperties lp = Properties();
        if (lp.HasProperty("_Arc1")) {
            const float gone = std::clamp(lp.GetFloat("_Arc1"), 0.0f, 360.0f);
            arc = {FillMask::Method::Radial360, 1.0f - gone / 360.0f, 2, false};
        }
    }
    if (p.mainTex) {
        painter.DrawQuad(q, p.mainTex, grown(shown({})), tint, arc);
    } else if (sprite) {
        auto uv = sprite->UvRect();
        painter.DrawQuad(q, sprite->GetTexture().get(), grown(shown({uv.x, uv.y, uv.w, uv.h})), tint, arc);
    } else {
        painter.DrawQuad(q, nullptr, {}, tint, arc);
    }
    if (grow > 0) painter.ResetEffect();
}

}  // namespace render
