/*
 * Wraps one open SDL_ttf face and answers layout questions about it. Measure walks the decoded
 * code points through the glyph cache, the same glyphs that drawing uses, while Covers asks the
 * face directly and renders nothing. The face is owned here and closed by the destructor.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/render/Utf8.h"

namespace render {

Font::Font(_TTF_Font* font, std::string path, int pixelSize)
    : font_(font), path_(std::move(path)), pixelSize_(pixelSize), glyphs_(font) {}

Font::~Font() {
    if (font_) TTF_CloseFont(font_);
}

int Font::LineHeight() const { return TTF_FontLineSkip(font_); }

int Font::Ascent() const { return TTF_FontAscent(font_); }

int Font::Measure(std::string_view utf8) const {
    // From the leftmost inked or pen column to the rightmost, like a line of glyphs is laid.
    glyphs_.Trim();
    int pen = 0, minX = 0, maxX = 0;
    char32_t previous = 0;
    for (char32_t cp : Utf8::Decode(utf8)) {
        if (previous) pen += glyphs_.Kerning(previous, cp);
        const Glyph& g = glyphs_.Get(cp);
        if (!g.bitmap.Empty()) {
            // Ink may reach outside the pen's span: one glyph with left -1, bitmap width 12 and
            // advance 10 gives minX -1 and maxX 11, so the text measures 12.
            minX = std::min(minX, pen + g.left);
            maxX = std::max(maxX, pen + g.left + g.bitmap.Width());
        }
        pen += g.advance;
        maxX = std::max(maxX, pen);
        previous = cp;
    }
    return maxX - minX;
}

bool Font::Covers(std::string_view utf8) const {
    for (char32_t cp : Utf8::Decode(utf8)) {
        // Control characters such as a newline need no glyph, so they don't count against the
        // face.
        if (cp < 0x20) continue;
        if (!TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp))) return false;
    }
    return true;
}

}  // namespace render
