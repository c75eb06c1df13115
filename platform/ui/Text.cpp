/*
 * Lays out, measures and paints a label. Measuring and drawing share LayoutFor, which picks the
 * font, breaks the lines and keeps one result; the public fields can be set directly, so it
 * compares the inputs on each call to notice a change. Draw then places the text box in the rect
 * and paints it as one image or glyph by glyph, each form cached under DrawKey. These caches are
 * mutable, so even const measuring calls change the object.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextSettings.h"

namespace ui {

render::Font* Text::ResolveFont() const {
    engine::Engine& e = GetEngine();
    std::string path = font.empty() ? e.Slot<TextSettings>().CurrentFontPath() : font;
    std::string error;
    render::Font* f = e.Slot<render::FontLibrary>().ForText(path, fontSize, text_, &error);
    // A repeated failure is logged once: fontError_ holds the last message, and a success clears
    // it so that a later failure is logged again.
    if (!f && error != fontError_) engine::Log::Error("Text \"" + GetGameObject().Name() + "\": " + error);
    fontError_ = f ? std::string() : error;
    return f;
}

std::string Text::ResolvedFontPath() const {
    render::Font* f = ResolveFont();
    return f ? f->Path() : std::string();
}

float Text::WrapWidth() const {
    if (!wrap) return 0;
    auto* rt = GetRectTransform();
    return rt ? rt->GetRect().width : 0;
}

// The raw inputs are compared first, without building a string. The key catches the rest:
// to_string keeps six decimals, so 0.1f and the next float above it both read 0.100000 and share a
// layout. The returned reference is to laid_, which the next call with other inputs overwrites. A
// failed font leaves fontPath empty, and Draw then paints nothing.
const Text::Laid& Text::LayoutFor(float wrapWidth) const {
    const int version = GetEngine().Slot<TextSettings>().Version();
    const uint32_t wrapBits = std::bit_cast<uint32_t>(wrapWidth);
    LayoutInputs& in = layoutInputs_;
    if (in.valid && in.fontSize == fontSize && in.wrapWidthBits == wrapBits && in.version == version &&
        in.richText == richText && in.font == font && in.text == text_)
        return laid_;
    in.font = font;
    in.fontSize = fontSize;
    in.wrapWidthBits = wrapBits;
    in.version = version;
    in.richText = richText;
    in.text = text_;
    in.valid = true;
    std::string key = font + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
                      std::to_string(version) + (richText ? "r" : "p") + text_;
    if (key == key_) return laid_;
    key_ = std::move(key);
    ++keyGeneration_;
    laid_ = {};
    if (render::Font* f = ResolveFont()) {
        laid_.layout = render::TextRasterizer::Layout(*f, render::RichText::Parse(text_, richText), wrapWidth);
        laid_.fontPath = f->Path();
        laid_.font = f;
    }
    return laid_;
}

float Text::PreferredWidth() const {
    if (text_.empty()) return 0;
    return static_cast<float>(LayoutFor(0).layout.width);
}

float Text::PreferredHeight() const {
    if (text_.empty()) return 0;
    return static_cast<float>(LayoutFor(WrapWidth()).layout.height);
}

float Text::RenderedWidth() const {
    if (text_.empty()) return 0;
    return static_cast<float>(LayoutFor(WrapWidth()).layout.width);
}

float Text::RenderedHeight() const { return PreferredHeight(); }

// Works outside the cache: the font is chosen for s itself, and neither laid_ nor fontError_
// changes, but each call lays s out anew.
float Text::WidthOf(const std::string& s) const {
    if (s.empty()) return 0;
    engine::Engine& e = GetEngine();
    const std::string path = font.empty() ? e.Slot<TextSettings>().CurrentFontPath() : font;
    std::string error;
    render::Font* f = e.Slot<render::FontLibrary>().ForText(path, fontSize, s, &error);
    if (!f) return 0;
    return static_cast<float>(render::TextRasterizer::Layout(*f, render::RichText::Parse(s, false), 0).width);
}

// Needs LayoutFor first, which sets key_ and raises keyGeneration_ to at least 1; drawInputs_
// starts at generation 0, so the first call builds the key. Alpha is left out because it is
// applied when painting, so a fade reuses the cached image or glyphs.
const std::string& Text::DrawKey(const engine::Color& c, int col) const {
    const DrawInputs in{keyGeneration_, std::bit_cast<uint32_t>(c.r), std::bit_cast<uint32_t>(c.g),
                        std::bit_cast<uint32_t>(c.b), col};
    if (in == drawInputs_) return drawKey_;
    drawInputs_ = in;
    drawKey_ = key_ + '\x1f' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + '\x1f' +
               std::to_string(col);
    return drawKey_;
}

void Text::Draw(UIDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt || text_.empty()) return;
    const Laid& laid = LayoutFor(WrapWidth());
    if (laid.fontPath.empty() || laid.layout.lines.empty()) return;
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving col 2
    // and row 1.
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const engine::Color c = EffectiveColor();
    auto& fonts = GetEngine().Slot<render::FontLibrary>();
    render::Font* f = laid.font;
    if (!f) return;
    const std::string& tkey = DrawKey(c, col);
    // The text's box, placed in the rect by the alignment.
    const float w = static_cast<float>(std::max(1, laid.layout.width));
    const float h = static_cast<float>(std::max(1, laid.layout.height));
    engine::Rect r = rt->GetRect();
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.XMax() - w;
    const float y = row == 0 ? r.YMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    const float alpha = c.a * ctx.alpha;
    // An upright text box starts on a whole screen pixel, so that each texel of its glyphs
    // lands on one pixel rather than at a tie between two.
    const render::PaintQuad box = ctx.Quad(x, y, w, h);
    float dx = 0, dy = 0;
    // A turned box keeps a zero shift. Otherwise an origin at 10.3 moves by -0.3, and all glyphs
    // share that shift, so their spacing holds.
    if (box.u.y == 0 && box.v.x == 0) {
        dx = std::round(box.origin.x) - box.origin.x;
        dy = std::round(box.origin.y) - box.origin.y;
    }
    auto snapped = [&](render::PaintQuad q) {
        q.origin.x += dx;
        q.origin.y += dy;
        return q;
    };
    // Material effects read neighbouring texels over the whole text: those draw one image of it.
    if (ctx.painter.Effect().Any() || !fonts.GlyphQuads()) {
        if (tkey != textureKey_) {
            textureKey_ = tkey;
            texture_ = render::TextRasterizer::Render(*f, laid.layout, {c.r, c.g, c.b, 1},
                                                      static_cast<render::TextHAlign>(col));
        }
        if (!texture_.Empty()) ctx.painter.DrawQuad(snapped(box), &texture_, {}, {1, 1, 1, alpha});
        return;
    }
    // The placed glyphs point at bitmaps, so they are also placed again when the font's glyph
    // generation moves on. It is read after Place, so a change made by Place itself counts as
    // seen.
    if (tkey != glyphsKey_ || f->Glyphs().Generation() != glyphsGeneration_) {
        glyphsKey_ = tkey;
        glyphs_ =
            render::TextRasterizer::Place(*f, laid.layout, {c.r, c.g, c.b, 1}, static_cast<render::TextHAlign>(col));
        glyphsGeneration_ = f->Glyphs().Generation();
    }
    for (const render::PlacedGlyph& g : glyphs_) {
        const float gw = static_cast<float>(g.bitmap->Width()), gh = static_cast<float>(g.bitmap->Height());
        // g.row counts down from the top of the box, while y grows upwards: with h 20, row 4 and a
        // glyph 10 high, the quad starts at y + 6.
        ctx.painter.DrawQuad(
            snapped(ctx.Quad(x + static_cast<float>(g.x), y + h - static_cast<float>(g.row) - gh, gw, gh)), g.bitmap,
            {}, {g.color.r, g.color.g, g.color.b, g.color.a * alpha});
    }
}

}  // namespace ui
