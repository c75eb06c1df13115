/*
 * Turns coloured text runs into lines, then into positioned glyphs or a finished texture. Layout
 * cuts the runs into words, fills lines up to the wrap width and measures them. Place walks those
 * lines with a pen and takes glyph images from the font's cache, and Render copies what Place
 * returns into pixels. Pass the same font throughout, because the layout's widths and line height
 * come from it.
 */
#include "platform/render/TextRasterizer.h"

#include <algorithm>

#include "platform/render/Utf8.h"

namespace render {

namespace {

// Words of one colour are joined again into a single run. Colours are compared only when both runs
// have one, as the value means nothing otherwise.
void AppendRun(TextLine& line, const RichTextRun& src, std::string_view text) {
    if (text.empty()) return;
    if (!line.runs.empty() && line.runs.back().hasColor == src.hasColor &&
        (!src.hasColor || (line.runs.back().color.r == src.color.r && line.runs.back().color.g == src.color.g &&
                           line.runs.back().color.b == src.color.b && line.runs.back().color.a == src.color.a))) {
        line.runs.back().text.append(text);
        return;
    }
    line.runs.push_back({std::string(text), src.hasColor, src.color});
}

int MeasureLine(const Font& font, const TextLine& line) {
    // The runs are joined before measuring so that a pair of letters on either side of a colour
    // change is measured as neighbours, just as Place kerns across runs.
    std::string text;
    for (const auto& run : line.runs) text += run.text;
    return font.Measure(text);
}

// A word (with the spaces that follow it) of one run.
struct Word {
    size_t run;
    // Points into the text of the runs passed to Layout, so it must not outlive that call;
    // AppendRun makes the copy that the layout keeps.
    std::string_view text;
    bool newline = false;
};

}  // namespace

TextLayout TextRasterizer::Layout(const Font& font, const std::vector<RichTextRun>& runs, float wrapWidth) {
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
                // Only the last of several spaces closes a word, so "ab  cd" splits into "ab  "
                // and "cd". The end of a run closes a word too, with or without a space.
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
        // A moved-from line has no guaranteed content, so it is reset before the next words go in.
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
        // The word is tested without its trailing spaces, so they may hang over the edge: at wrap
        // width 100, a line of 70 still takes a word of 30 plus a space. A word wider than the
        // limit stays whole, and the check for runs keeps it from leaving an empty line before it.
        if (wrapWidth > 0 && !line.runs.empty() && lineWidth + trimmedWidth > wrapWidth) endLine();
        AppendRun(line, runs[p.run], p.text);
        lineWidth += w;
    }
    // Empty text still yields one line, so the height is never zero, and a closing newline opens a
    // last empty line: "a\n" has two.
    if (!line.runs.empty() || layout.lines.empty() || (!words.empty() && words.back().newline)) endLine();
    layout.height = layout.lineHeight * static_cast<int>(layout.lines.size());
    return layout;
}

std::vector<PlacedGlyph> TextRasterizer::Place(const Font& font, const TextLayout& layout, const PaintColor& baseColor,
                                               TextHAlign align) {
    GlyphCache& cache = font.Glyphs();
    // Trimming comes before the first lookup because the result holds pointers into the cache;
    // trimming later could drop images already placed. For the same reason, use up the glyphs of
    // one call before making another.
    cache.Trim();
    std::vector<PlacedGlyph> out;
    int row0 = 0;
    for (const auto& line : layout.lines) {
        int x = 0;
        if (align == TextHAlign::Center) x = (layout.width - line.width) / 2;
        if (align == TextHAlign::Right) x = layout.width - line.width;
        const size_t first = out.size();
        // minX starts at 0, so only ink to the left of the start shifts the line: if the first
        // glyph has left -2, every glyph of the line moves 2 to the right.
        int pen = 0, minX = 0;
        char32_t previous = 0;
        for (const auto& run : line.runs) {
            const PaintColor& c = run.hasColor ? run.color : baseColor;
            const PaintColor color{c.r, c.g, c.b, run.hasColor ? run.color.a : 1.0f};
            for (char32_t cp : Utf8::Decode(run.text)) {
                // The previous character survives a change of run but not of line, so kerning also
                // applies across a colour change.
                if (previous) pen += cache.Kerning(previous, cp);
                const Glyph& g = cache.Get(cp);
                // Glyphs without ink, such as spaces, only move the pen.
                if (!g.bitmap.Empty()) {
                    out.push_back({&g.bitmap, pen + g.left, row0 + g.top, color});
                    minX = std::min(minX, pen + g.left);
                }
                pen += g.advance;
                previous = cp;
            }
        }
        // Ink left of the pen's start moves the line right, as its measured width counts it.
        for (size_t i = first; i < out.size(); ++i) out[i].x += x - minX;
        row0 += layout.lineHeight;
    }
    return out;
}

Texture TextRasterizer::Render(const Font& font, const TextLayout& layout, const PaintColor& baseColor,
                               TextHAlign align) {
    // At least one pixel each way, so empty text does not ask for a texture of zero size.
    Texture out(std::max(1, layout.width), std::max(1, layout.height));
    if (out.Empty()) return out;
    for (const PlacedGlyph& g : Place(font, layout, baseColor, align)) {
        const Pixel tint = ToPixel({g.color.r, g.color.g, g.color.b, 1});
        for (int y = 0; y < g.bitmap->Height(); ++y) {
            const int row = g.row + y;
            // Ink may reach outside the box the layout measured; those rows, and the columns
            // below, are cut off.
            if (row < 0 || row >= out.Height()) continue;
            const Pixel* src = g.bitmap->Row(y);
            Pixel* dst = out.Row(row);
            for (int i = 0; i < g.bitmap->Width(); ++i) {
                const int px = g.x + i;
                if (px < 0 || px >= out.Width()) continue;
                // Adding 0.5 rounds to the nearest value: coverage 255 at tag alpha 0.5 gives 128.
                const uint8_t a = static_cast<uint8_t>(src[i].a * g.color.a + 0.5f);
                // Where glyphs overlap, the stronger alpha wins along with its colour, so shared
                // edges do not add up; on a tie the earlier glyph stays.
                if (a > dst[px].a) dst[px] = {tint.r, tint.g, tint.b, a};
            }
        }
    }
    return out;
}

}  // namespace render
