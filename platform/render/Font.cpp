#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include "platform/render/Utf8.h"

namespace render {

Font::Font(_TTF_Font* font, std::string path, int pixelSize)
    : font_(font), path_(std::move(path)), pixelSize_(pixelSize) {}

Font::~Font() {
    if (font_) TTF_CloseFont(font_);
}

int Font::LineHeight() const { return TTF_FontLineSkip(font_); }

int Font::Ascent() const { return TTF_FontAscent(font_); }

int Font::Measure(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool Font::Covers(std::string_view utf8) const {
    for (char32_t cp : Utf8::Decode(utf8)) {
        if (cp < 0x20) continue;
        if (!TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp))) return false;
    }
    return true;
}

}  // namespace render
