/*
 * Hands out fonts from a cache keyed by path and pixel size, opening each on first request and
 * remembering failures under the same key. ForText builds on Get and may swap in the Hangul face.
 * The returned pointers belong to the library and end with it.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/render/Utf8.h"

namespace render {

FontLibrary::FontLibrary() { ttfReady_ = TTF_Init() == 0; }

FontLibrary::~FontLibrary() {
    // Fonts close their faces in their destructors, which has to happen before TTF_Quit shuts the
    // library down.
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

Font* FontLibrary::Get(const std::string& path, int pixelSize, std::string* error) {
    // Clamped before the key is built, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    auto fail = [&](std::string why) -> Font* {
        if (error) *error = why;
        failures_[key] = std::move(why);
        return nullptr;
    };
    // A failed font isn't tried again: later calls get the stored reason, even if the file has
    // appeared since.
    if (auto it = failures_.find(key); it != failures_.end()) return fail(it->second);
    if (!ttfReady_) return fail(std::string("font: TTF init failed: ") + TTF_GetError());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return fail("font: file not found: " + path + " (install fonts-dejavu-core and fonts-nanum)");
    TTF_Font* handle = TTF_OpenFont(path.c_str(), pixelSize);
    if (!handle) return fail("font: cannot open " + path + ": " + TTF_GetError());
    auto font = std::make_unique<Font>(handle, path, pixelSize);
    Font* raw = font.get();
    fonts_.emplace(key, std::move(font));
    return raw;
}

std::string FontLibrary::PathForLanguage(std::string_view language) {
    std::string code(language);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (code == "KO" || code == "KR" || code == "KOREAN") return kHangulFontPath;
    return kLatinFontPath;
}

Font* FontLibrary::ForText(const std::string& path, int pixelSize, std::string_view text, std::string* error) {
    Font* font = Get(path, pixelSize, error);
    if (font && font->Covers(text)) return font;
    bool hangul = false;
    for (char32_t cp : Utf8::Decode(text)) hangul = hangul || Utf8::IsHangul(cp);
    // Without Hangul in the text the requested font is kept, even when it lacks other glyphs; it
    // may be null here.
    if (!hangul || path == kHangulFontPath) return font;
    // The error is passed on just when the first font failed too, so a usable font never comes
    // back with an error set.
    Font* fallback = Get(kHangulFontPath, pixelSize, font ? nullptr : error);
    return fallback ? fallback : font;
}

}  // namespace render
