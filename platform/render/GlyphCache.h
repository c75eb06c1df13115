#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

struct _TTF_Font;

namespace render {

// One rendered glyph: its advance, and its coverage as a small white image placed from the
// pen position (x) and the top of the line (rows down).
struct Glyph {
    int advance = 0;
    int left = 0, top = 0;
    Texture bitmap;  // white with alpha = coverage; empty for blank glyphs
};

// The glyphs of one font face at one size and style, each rendered by SDL_ttf the first time it
// is asked for. Past kMaxGlyphs, Trim() drops the kept glyphs; they are rendered again on use.
class GlyphCache {
public:
    static constexpr size_t kMaxGlyphs = 4096;

    explicit GlyphCache(_TTF_Font* font) : font_(font) {}

    // The glyph of a code point; the reference holds until Generation() changes.
    const Glyph& Get(char32_t cp);
    // Drops the kept glyphs when there are too many (call before taking references).
    void Trim();
    // Pixels to add between two code points (0 without kerning).
    int Kerning(char32_t left, char32_t right) const;
    // Changes whenever kept glyphs were dropped.
    uint64_t Generation() const { return generation_; }

private:
    Glyph Render(char32_t cp) const;

    _TTF_Font* font_;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> glyphs_;
    uint64_t generation_ = 0;
};

}  // namespace render
