#include "platform/render/TextRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/WorldQuad.h"

namespace render {

void TextRenderer::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    if (!ctx.fonts || text.empty()) return;
    std::string path = fontPath.empty() ? FontLibrary::kLatinFontPath : fontPath;
    std::string key = path + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(color.r) + ',' +
                      std::to_string(color.g) + ',' + std::to_string(color.b) + '\x1f' +
                      std::to_string(static_cast<int>(alignment)) + (richText ? "r" : "p") + text;
    if (key != cachedKey_) {
        cachedKey_ = key;
        Font* font = ctx.fonts->ForText(path, fontSize, text);
        if (!font) {
            cached_ = {};
        } else {
            auto layout = TextRasterizer::Layout(*font, RichText::Parse(text, richText), 0);
            cached_ = TextRasterizer::Render(*font, layout, {color.r, color.g, color.b, 1}, alignment);
            cachedLines_ = static_cast<int>(layout.lines.size());
        }
    }
    if (cached_.Empty()) return;
    float h = lineHeight * static_cast<float>(cachedLines_);
    float w = cached_.Height() > 0 ? h * cached_.Width() / cached_.Height() : 0;
    renderedWidth_ = w;
    renderedHeight_ = h;
    float x0 = alignment == TextHAlign::Left ? 0 : alignment == TextHAlign::Right ? -w : -w * 0.5f;
    engine::Color c = Tinted(engine::Color{1, 1, 1, color.a});
    painter.DrawQuad(ProjectLocalQuad(GetTransform(), proj, x0, -h * 0.5f, w, h), &cached_, {},
                     {c.r, c.g, c.b, c.a});
}

}  // namespace render
