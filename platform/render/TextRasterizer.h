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

// Lays rich text out in lines and draws it into a texture with SDL_ttf.
class TextRasterizer {
public:
    // wrapWidth <= 0: break only at '\n'. Otherwise break between words to fit.
    static TextLayout Layout(const Font& font, const std::vector<RichTextRun>& runs, float wrapWidth);
    // Colour channels of untagged runs come from baseColor; alpha is glyph coverage times the
    // tag's alpha (the label's own alpha is applied when drawing).
    static Texture Render(const Font& font, const TextLayout& layout, const PaintColor& baseColor,
                          TextHAlign align);
};

}  // namespace render
