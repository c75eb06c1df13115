/*
 * Turns characters into small white images whose alpha is the coverage, drawing each once and
 * keeping it. Trim belongs before a caller takes references, since Get drops nothing while Trim
 * may drop the lot.
 */
#include "platform/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/render/Utf8.h"

namespace render {

// Glyphs sit behind pointers, so a reference stays good when the map grows and rehashes. A glyph
// that failed to draw is kept as well, blank, and is not tried again until Trim clears it.
const Glyph& GlyphCache::Get(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return *it->second;
    auto made = std::make_unique<Glyph>(Render(cp));
    return *glyphs_.emplace(cp, std::move(made)).first->second;
}

void GlyphCache::Trim() {
    if (glyphs_.size() < kMaxGlyphs) return;
    glyphs_.clear();
    ++generation_;
}

int GlyphCache::Kerning(char32_t left, char32_t right) const {
    if (!font_ || !TTF_GetFontKerning(font_)) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(left), static_cast<Uint32>(right));
}

Glyph GlyphCache::Render(char32_t cp) const {
    Glyph g;
    if (!font_) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = advance;
    // The glyph alone as a line: its pen starts right of any part left of it, and rows start at
    // the top of the line.
    const std::string utf8 = Utf8::Encode(cp);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) return g;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return g;
    // A glyph reaching left of its pen moves the pen right in the image: with minx -2 the pen is
    // at column 2, and ink starting in column 0 gives left = -2.
    const int penX = std::max(0, -minx);
    SDL_LockSurface(rgba);
    auto alpha = [&](int x, int y) { return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
    // The bounds start inside out, so a glyph without ink leaves x1 below x0 and its bitmap stays
    // empty.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        g.left = x0 - penX;
        g.top = y0;
        g.bitmap.Resize(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y) {
            Pixel* row = g.bitmap.Row(y - y0);
            for (int x = x0; x <= x1; ++x) row[x - x0] = {255, 255, 255, alpha(x, y)};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
}

}  // namespace render
