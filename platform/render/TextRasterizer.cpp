#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace render {

namespace {

void AppendRun(TextLine& line, const RichTextRun& src, std::string_view text) {
    if (text.empty()) return;
    if (!line.runs.empty() && line.runs.back().hasColor == src.hasColor &&
        (!src.hasColor || (line.runs.back().color.r == src.color.r &&
                           line.runs.back().color.g == src.color.g &&
                           line.runs.back().color.b == src.color.b &&
                           line.runs.back().color.a == src.color.a))) {
        line.runs.back().text.append(text);
        return;
    }
    line.runs.push_back({std::string(text), src.hasColor, src.color});
}

int MeasureLine(const Font& font, const TextLine& line) {
    int w = 0;
    for (const auto& run : line.runs) w += font.Measure(run.text);
    return w;
}

// A word (with the spaces that follow it) of one run.
struct Word {
    size_t run;
    std::string_view text;
    bool newline = false;
};

}  // namespace

TextLayout TextRasterizer::Layout(const Font& font, const std::vector<RichTextRun>& runs,
                                  float wrapWidth) {
    std::vector<Word> words;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view s = runs[r].text;
        size_t start = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\n') {
                if (i > start) words.push_back({r, s.substr(start, i - start)});
                words.push_back({r, {}, true});
                start = i + 1;
            } else if (s[i] == ' ' && (i + 1 == s.size() || s[i + 1] != ' ')) {
                words.push_back({r, s.substr(start, i + 1 - start)});
                start = i + 1;
            }
        }
        if (start < s.size()) words.push_back({r, s.substr(start)});
    }
    TextLayout layout;
    layout.lineHeight = std::max(1, font.LineHeight());
    TextLine line;
    int lineWidth = 0;
    auto endLine = [&] {
        // Trailing spaces do not count toward the width.
        if (!line.runs.empty()) {
            auto& last = line.runs.back().text;
            while (!last.empty() && last.back() == ' ') last.pop_back();
            if (last.empty()) line.runs.pop_back();
        }
        line.width = MeasureLine(font, line);
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
        line = {};
        lineWidth = 0;
    };
    for (const auto& p : words) {
        if (p.newline) {
            endLine();
            continue;
        }
        int w = font.Measure(p.text);
        std::string_view trimmed = p.text;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
        int trimmedWidth = font.Measure(trimmed);
        if (wrapWidth > 0 && !line.runs.empty() && lineWidth + trimmedWidth > wrapWidth) endLine();
        AppendRun(line, runs[p.run], p.text);
        lineWidth += w;
    }
    if (!line.runs.empty() || layout.lines.empty() || (!words.empty() && words.back().newline))
        endLine();
    layout.height = layout.lineHeight * static_cast<int>(layout.lines.size());
    return layout;
}

Texture TextRasterizer::Render(const Font& font, const TextLayout& layout,
                               const PaintColor& baseColor, TextHAlign align) {
    Texture out(std::max(1, layout.width), std::max(1, layout.height));
    if (out.Empty()) return out;
    int row0 = 0;
    for (const auto& line : layout.lines) {
        int x = 0;
        if (align == TextHAlign::Center) x = (layout.width - line.width) / 2;
        if (align == TextHAlign::Right) x = layout.width - line.width;
        for (const auto& run : line.runs) {
            if (run.text.empty()) continue;
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(font.Handle(), run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
            if (!rgba) continue;
            const PaintColor& c = run.hasColor ? run.color : baseColor;
            Pixel tint = ToPixel({c.r, c.g, c.b, 1});
            float alphaScale = run.hasColor ? run.color.a : 1.0f;
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                const auto* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                int row = row0 + y;
                if (row >= out.Height()) break;
                for (int i = 0; i < rgba->w; ++i) {
                    int px = x + i;
                    if (px < 0 || px >= out.Width()) continue;
                    uint8_t a = static_cast<uint8_t>(src[i * 4 + 3] * alphaScale + 0.5f);
                    if (a == 0) continue;
                    Pixel& dst = out.Row(row)[px];
                    if (a > dst.a) dst = {tint.r, tint.g, tint.b, a};
                }
            }
            SDL_UnlockSurface(rgba);
            x += rgba->w;
            SDL_FreeSurface(rgba);
        }
        row0 += layout.lineHeight;
    }
    return out;
}

}  // namespace render
