#pragma once

#include <string>
#include <string_view>

#include "platform/render/GlyphCache.h"

struct _TTF_Font;

namespace render {

// One TrueType face opened at one pixel size.
class Font {
public:
    Font(_TTF_Font* font, std::string path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    int PixelSize() const { return pixelSize_; }
    int LineHeight() const;
    int Ascent() const;
    // Width of UTF-8 text on one line in pixels, as its glyphs are drawn (0 for empty text).
    int Measure(std::string_view utf8) const;
    // The face's glyphs, rendered on first use.
    GlyphCache& Glyphs() const { return glyphs_; }
    // Whether the face has a glyph for every code point of the text.
    bool Covers(std::string_view utf8) const;
    _TTF_Font* Handle() const { return font_; }

private:
    _TTF_Font* font_;
    std::string path_;
    int pixelSize_;
    mutable GlyphCache glyphs_;
};

}  // namespace render
