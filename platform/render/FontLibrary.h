#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/Font.h"

namespace render {

// Opens TrueType fonts by path and size and keeps them for the run. Latin text uses DejaVu
// (fonts-dejavu-core), Korean uses Nanum Gothic (fonts-nanum).
class FontLibrary {
public:
    static constexpr const char* kLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kHangulFontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    static constexpr int kMaxPixelSize = 512;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at path and size, or nullptr with *error saying why (missing file, bad font).
    Font* Get(const std::string& path, int pixelSize, std::string* error = nullptr);
    // The font file for a language code ("EN", "PT", "ES", "KO"; case-insensitive).
    static std::string PathForLanguage(std::string_view language);
    // The font to draw text with: `path` unless it lacks glyphs the text needs and the Hangul
    // face has them.
    Font* ForText(const std::string& path, int pixelSize, std::string_view text, std::string* error = nullptr);

    // Whether text is drawn as quads of glyph images (on) or as one image per text (off).
    bool GlyphQuads() const { return glyphQuads_; }
    void SetGlyphQuads(bool on) { glyphQuads_ = on; }

private:
    bool ttfReady_ = false;
    bool glyphQuads_ = true;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::map<std::pair<std::string, int>, std::string> failures_;
};

}  // namespace render
