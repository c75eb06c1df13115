#pragma once

#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RichText.h"
#include "platform/render/Texture.h"

namespace render {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextLine {
    std::vector<RichTextRun> runs;
    int width = 0;
};

// Lines of laid-out text; width is the widest line in pixels.
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    int lineHeight = 0;
};

// A glyph of laid-out text: its coverage image (owned by the font's glyph cache, valid while
// the cache's generation holds), its top-left corner in the text's box (pixels from the left
// and rows down from the top) and its colour (alpha from the colour tag).
struct PlacedGlyph {
    const Texture* bitmap = nullptr;
    int x = 0, row = 0;
    PaintColor color;
};

// Lays rich text out in lines of the font's glyphs (rendered once per font by SDL_ttf), and
// places or draws those glyphs.
class TextRasterizer {
public:
    // wrapWidth <= 0: break only at '\n'. Otherwise break between words to fit.
    static TextLayout Layout(const Font& font, const std::vector<RichTextRun>& runs, float wrapWidth);
    // Colour channels of untagged runs come from baseColor; alpha is glyph coverage times the
    // tag's alpha (the label's own alpha is applied when drawing).
    static Texture Render(const Font& font, const TextLayout& layout, const PaintColor& baseColor, TextHAlign align);
    // The inked glyphs of the layout in a box of layout.width x layout.height, each line aligned
    // in it; colours as for Render.
    static std::vector<PlacedGlyph> Place(const Font& font, const TextLayout& layout, const PaintColor& baseColor,
                                          TextHAlign align);
};

}  // namespace render
