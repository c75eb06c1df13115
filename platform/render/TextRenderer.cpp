/*
 * Draws a string as textured quads in an object's local plane. Both Measure and DrawWorld go
 * through Rebuild, which first compares the public fields with a stored copy, then a string key,
 * and lays the text out again when both differ. A new layout marks the glyph list and the
 * whole-text image stale, and each is remade when its own drawing path next needs it. Alpha takes
 * no part in the layout; it is applied while drawing.
 */
#include "platform/render/TextRenderer.h"

#include <bit>
#include <optional>

#include "platform/engine/Transform.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/ScreenProjector.h"

namespace render {

// Colours are compared by their bits, so a NaN channel equals itself and does not force a rebuild
// on each call. The text, likely the longest comparison, comes last. Alpha is left out because
// fading needs no new layout.
bool TextRenderer::KeySourceChanged() const {
    const KeySource& k = keySource_;
    return !k.set || k.fontSize != fontSize || k.r != std::bit_cast<uint32_t>(color.r) ||
           k.g != std::bit_cast<uint32_t>(color.g) || k.b != std::bit_cast<uint32_t>(color.b) ||
           k.alignment != alignment || k.richText != richText || k.fontPath != fontPath || k.text != text;
}

void TextRenderer::Rebuild(FontLibrary& fonts) {
    // The same sources make the same key: it is made again only when one of them moved.
    if (KeySourceChanged()) {
        // The values follow the member order of KeySource; the final true is its set flag.
        keySource_ = {text,
                      fontPath,
                      fontSize,
                      std::bit_cast<uint32_t>(color.r),
                      std::bit_cast<uint32_t>(color.g),
                      std::bit_cast<uint32_t>(color.b),
                      alignment,
                      richText,
                      true};
        RebuildLayout(fonts);
    }
    // This also covers a missing font: the height becomes 0 and DrawWorld returns before it
    // dereferences font_.
    if (!font_ || layout_.width <= 0 || layout_.height <= 0) {
        renderedWidth_ = renderedHeight_ = 0;
        return;
    }
    // Pixels turn into local units through the line count. Two lines of height 1 laid out as
    // 200x80 pixels give a height of 2 and a width of 2 * 200 / 80 = 5.
    renderedHeight_ = lineHeight * static_cast<float>(layout_.lines.size());
    renderedWidth_ = renderedHeight_ * static_cast<float>(layout_.width) / static_cast<float>(layout_.height);
}

void TextRenderer::RebuildLayout(FontLibrary& fonts) {
    std::string path = fontPath.empty() ? FontLibrary::kLatinFontPath : fontPath;
    // Different sources can still give one key: an empty fontPath and the Latin path spelled out
    // do, and so do colours equal to six decimals.
    std::string key = path + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(color.r) + ',' +
                      std::to_string(color.g) + ',' + std::to_string(color.b) + '\x1f' +
                      std::to_string(static_cast<int>(alignment)) + (richText ? "r" : "p") + text;
    if (key != cachedKey_) {
        // The key is stored before the font is looked up, so a lookup that finds none is not
        // repeated until the key changes.
        cachedKey_ = key;
        font_ = fonts.ForText(path, fontSize, text);
        layout_ = font_ ? TextRasterizer::Layout(*font_, RichText::Parse(text, richText), 0) : TextLayout{};
        glyphsStale_ = true;
        imageStale_ = true;
    }
}

float TextRenderer::Measure(FontLibrary& fonts) {
    // The cached layout is kept, so returning to the former text needs no new one.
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
    if (renderedHeight_ <= 0) return;
    const float w = renderedWidth_, h = renderedHeight_;
    // For a width of 5 the left edge is at 0, -5 or -2.5 for left, right and centre.
    const float x0 = alignment == TextHAlign::Left ? 0 : alignment == TextHAlign::Right ? -w : -w * 0.5f;
    const float y0 = -h * 0.5f;
    // The text's RGB already goes into the glyphs or the image through base, so white is used
    // here; otherwise it would be multiplied in twice.
    engine::Color c = Tinted(engine::Color{1, 1, 1, color.a});
    const PaintColor base{color.r, color.g, color.b, 1};
    std::optional<ScreenProjector> spare;
    const LocalScreenMap map = ScreenProjector::For(ctx, proj, spare).Through(GetTransform().LocalToWorld());
    // Material effects read neighbouring texels over the whole text: those draw one image of it.
    if (painter.Effect().Any() || !ctx.fonts->GlyphQuads()) {
        if (imageStale_) {
            image_ = TextRasterizer::Render(*font_, layout_, base, alignment);
            imageStale_ = false;
        }
        painter.DrawQuad(map.Quad(x0, y0, w, h), &image_, {}, {c.r, c.g, c.b, c.a});
        return;
    }
    // Placed glyphs refer to bitmaps of the font, so a new generation there means placing them
    // again even when the layout is unchanged.
    if (glyphsStale_ || font_->Glyphs().Generation() != glyphsGeneration_) {
        glyphs_ = TextRasterizer::Place(*font_, layout_, base, alignment);
        glyphsGeneration_ = font_->Glyphs().Generation();
        glyphsStale_ = false;
    }
    // Local units per pixel of the laid-out text.
    const float unit = h / static_cast<float>(layout_.height);
    for (const PlacedGlyph& g : glyphs_) {
        const float gw = static_cast<float>(g.bitmap->Width()), gh = static_cast<float>(g.bitmap->Height());
        const float gx = x0 + static_cast<float>(g.x) * unit;
        // Rows count down from the top while local Y goes up. In an 80 pixel layout, a glyph 20
        // high at row 10 has its bottom edge 80 - 10 - 20 = 50 pixels above the text's.
        const float gy = y0 + (static_cast<float>(layout_.height - g.row) - gh) * unit;
        painter.DrawQuad(map.Quad(gx, gy, gw * unit, gh * unit), g.bitmap, {},
                         {g.color.r * c.r, g.color.g * c.g, g.color.b * c.b, g.color.a * c.a});
    }
}

}  // namespace render
