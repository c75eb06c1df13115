/*
 * Paints a texture over the graphic's rect as one quad, with the material able to replace the
 * texture and tint the colour, and then lays optional noise cells on top.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace ui {

void RawImage::Draw(UIDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt) return;
    std::shared_ptr<const render::Texture> tex = texture;
    engine::Color c = EffectiveColor();
    if (auto& m = Material()) {
        // A material without this texture leaves the component's own in place.
        if (auto t = m->GetTexture("_MainTex")) tex = t;
        c = c * m->GetColor("_TintColor", engine::Color::White());
    }
    engine::Rect r = rt->GetRect();
    ctx.painter.DrawQuad(ctx.Quad(r.x, r.y, r.width, r.height), tex.get(), uvRect, PaintColorFor(ctx, c));
    const float noise = Material() ? Material()->GetFloat("_StaticIntensity") : 0.0f;
    if (noise <= 0) return;
    // Grey cells drawn afresh each frame.
    constexpr int kColumns = 32, kRows = 18;
    const float w = r.width / kColumns, h = r.height / kRows;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            // Unsigned wraparound serves as the generator's modulus, and the kept state makes the
            // next draw continue the sequence. The top byte becomes a grey from 0 to 1.
            noiseSeed_ = noiseSeed_ * 1664525u + 1013904223u;
            const float grey = static_cast<float>(noiseSeed_ >> 24) / 255.0f;
            ctx.painter.DrawQuad(ctx.Quad(r.x + x * w, r.y + y * h, w, h), nullptr, {},
                                 PaintColorFor(ctx, {grey, grey, grey, std::min(1.0f, noise) * c.a}));
        }
}

}  // namespace ui
