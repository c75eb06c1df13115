#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace ui {

void RawImage::Draw(UIDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt) return;
    std::shared_ptr<const render::Texture> tex = texture;
    engine::Color c = EffectiveColor();
    if (auto& m = Material()) {
        if (auto t = m->GetTexture("_MainTex")) tex = t;
        c = c * m->GetColor("_TintColor", engine::Color::White());
    }
    engine::Rect r = rt->GetRect();
    ctx.painter.DrawQuad(ctx.Quad(r.x, r.y, r.width, r.height), tex.get(), uvRect, PaintColorFor(ctx, c));
}

}  // namespace ui
