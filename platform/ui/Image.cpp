/*
 * Sizes, hit-tests and paints a sprite or plain rectangle. Drawing starts from the layout rect,
 * optionally shrinks it to the sprite's proportions, builds a fill mask from the image or its
 * material, and hands one quad to the painter. The hit test works separately, sampling the
 * sprite's alpha at the point's relative place in the rect.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/MaterialLook.h"
#include "platform/ui/RectTransform.h"

namespace ui {

engine::Vector2 Image::PreferredSize() const {
    if (!sprite) return {};
    // At 100 pixels per unit the size equals the pixel size; a 64-pixel-wide sprite at 200 comes
    // out 32 wide.
    float scale = 100.0f / sprite->PixelsPerUnit();
    return {sprite->TextureRect().width * scale, sprite->TextureRect().height * scale};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = GetRectTransform()) {
        engine::Vector2 s = PreferredSize();
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
    }
}

bool Image::IsRaycastLocationValid(engine::Vector2 localPoint) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    // Alpha cannot exceed 1, so a higher threshold rejects every point, even without a sprite.
    if (alphaHitTestMinimumThreshold > 1) return false;
    if (!sprite) return true;
    auto* rt = GetRectTransform();
    if (!rt) return true;
    engine::Rect r = rt->GetRect();
    if (r.width <= 0 || r.height <= 0) return false;
    // Maps the point to 0..1 across the rect: with x = -50 and width 100, a local x of 25 gives s
    // = 0.75. The size check above prevents division by zero.
    float s = (localPoint.x - r.x) / r.width, t = (localPoint.y - r.y) / r.height;
    return sprite->AlphaAt(s, t) >= alphaHitTestMinimumThreshold;
}

render::FillMask::Method Image::FillMaskMethod() const {
    return fillMethod == FillMethod::Horizontal ? render::FillMask::Method::Horizontal
           : fillMethod == FillMethod::Vertical ? render::FillMask::Method::Vertical
                                                : render::FillMask::Method::Radial360;
}

void Image::Draw(UIDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt) return;
    engine::Rect r = rt->GetRect();
    if (preserveAspect && sprite && sprite->TextureRect().width > 0 && sprite->TextureRect().height > 0 &&
        r.width > 0 && r.height > 0) {
        float spriteAspect = sprite->TextureRect().width / sprite->TextureRect().height;
        float rectAspect = r.width / r.height;
        // The sprite is too wide for the rect, so width stays and height shrinks. A 200x100 sprite
        // in a 100x100 rect gets height 50, and a pivot y of 0.5 moves it up by 25; the pivot
        // decides how the spare space is split.
        if (spriteAspect > rectAspect) {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * rt->Pivot().y;
            r.height = h;
        } else {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * rt->Pivot().x;
            r.width = w;
        }
    }
    render::PaintQuad q = ctx.Quad(r.x, r.y, r.width, r.height);
    render::FillMask fill;
    if (type == Type::Filled) {
        fill.amount = fillAmount_;
        fill.origin = fillOrigin;
        fill.clockwise = fillClockwise;
        fill.method = FillMaskMethod();
    }
    // The material's shader values: outline, highlight, fill, static, dissolve, alpha and tint.
    render::MaterialLook look;
    if (const auto& m = Material()) {
        const float pixelsPerUnit = r.width > 0 ? std::hypot(q.u.x, q.u.y) / r.width : 1.0f;
        // Only applies when the image set no mask itself, so a Filled image's own amount wins over
        // the material's.
        look = render::MaterialLook::From(*m, pixelsPerUnit, GetEngine().GetTime().UnscaledTime());
        // A material fill ("_CompletionValue", "_FillAmount") follows the image's fill method.
        if (look.fill >= 0 && fill.method == render::FillMask::Method::None) {
            fill.method = FillMaskMethod();
            fill.origin = fillOrigin;
            fill.clockwise = fillClockwise;
            fill.amount = look.fill;
        }
    }
    render::PaintColor c = PaintColorFor(ctx, look.Apply(EffectiveColor()));
    const bool effect = look.effect.Any();
    // The effect is painter state that outlives this quad, so it is reset after drawing to keep it
    // off whatever is painted next.
    if (effect) ctx.painter.SetEffect(look.effect);
    if (sprite) {
        auto uv = sprite->UvRect();
        ctx.painter.DrawQuad(q, sprite->GetTexture().get(), {uv.x, uv.y, uv.w, uv.h}, c, fill);
    } else {
        ctx.painter.DrawQuad(q, nullptr, {}, c, fill);
    }
    if (effect) ctx.painter.ResetEffect();
}

}  // namespace ui
