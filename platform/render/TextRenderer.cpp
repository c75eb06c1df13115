#include "platform/render/TextRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/WorldQuad.h"

namespace render {

void TextRenderer::Rebuild(FontLibrary& fonts) {
    std::string path = fontPath.empty() ? FontLibrary::kLatinFontPath : fontPath;
    std::string key = path + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(color.r) + ',' +
                      std::to_string(color.g) + ',' + std::to_string(color.b) + '\x1f' +
                      std::to_string(static_cast<int>(alignment)) + (richText ? "r" : "p") + text;
    if (key != cachedKey_) {
        cachedKey_ = key;
        Font* font = fonts.ForText(path, fontSize, text);
        if (!font) {
            cached_ = {};
        } else {
            auto layout = TextRasterizer::Layout(*font, RichText::Parse(text, richText), 0);
            cached_ = TextRasterizer::Render(*font, layout, {color.r, color.g, color.b, 1}, alignment);
            cachedLines_ = static_cast<int>(layout.lines.size());
        }
    }
    if (cached_.Empty()) {
        renderedWidth_ = renderedHeight_ = 0;
        return;
    }
    renderedHeight_ = lineHeight * static_cast<float>(cachedLines_);
    renderedWidth_ = cached_.Height() > 0 ? renderedHeight_ * cached_.Width() / cached_.Height() : 0;
}

float TextRenderer::Measure(FontLibrary& fonts) {
    if (text.empty()) {
        renderedWidth_ = renderedHeight_ = 0;
        return 0;
    }
    Rebuild(fonts);
    return renderedWidth_;
}

void TextRenderer::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    if (!ctx.fonts || text.empty()) return;
    Rebuild(*ctx.fonts);
    if (cached_.Empty()) return;
    const float w = renderedWidth_, h = renderedHeight_;
    float x0 = alignment == TextHAlign::Left ? 0 : alignment == TextHAlign::Right ? -w : -w * 0.5f;
    engine::Color c = Tinted(engine::Color{1, 1, 1, color.a});
    painter.DrawQuad(ProjectLocalQuad(GetTransform(), proj, x0, -h * 0.5f, w, h), &cached_, {},
                     {c.r, c.g, c.b, c.a});
}

}  // namespace render
