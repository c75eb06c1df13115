/*
 * Splits marked-up text into runs that each hold one colour or none. Parse scans once from left to
 * right, gathers characters in a pending buffer and closes that buffer into a run just before the
 * colour may change. ParseColor decides whether a colour tag is valid, and a tag that is not
 * understood stays in the text. Plain joins the runs of the same scan, so both agree on what
 * counts as markup.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>

namespace render {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgba;
};

// Names are in lower case because ParseColor lowers its input before comparing. The value holds
// red in the top byte and alpha in the lowest: orange, 0xffa500ff, gives 255, 165, 0, 255.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// substr stops at the end of s, so a text shorter than p compares unequal instead of throwing.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Tags that carry no colour and are dropped.
bool IsDroppedTag(const std::string& tag) {
    static constexpr std::string_view kPlain[] = {"b", "/b", "i", "/i", "/size", "/line-height"};
    for (auto p : kPlain)
        if (tag == p) return true;
    return StartsWith(tag, "size=") || StartsWith(tag, "line-height=");
}

}  // namespace

// Writes *out only on success; a false return leaves it as it was.
bool RichText::ParseColor(std::string_view value, PaintColor* out) {
    // The size test keeps a lone quote from counting as both opening and closing one. An empty
    // quoted value becomes empty here and is refused next.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.empty()) return false;
    if (value[0] == '#') {
        std::string_view hex = value.substr(1);
        int digits[8];
        // Has to come before the loop: it keeps the index within the eight digits.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        for (size_t i = 0; i < hex.size(); ++i) {
            digits[i] = Hex(hex[i]);
            if (digits[i] < 0) return false;
        }
        // Alpha stays 255 when the value has only three or six digits.
        int ch[4] = {255, 255, 255, 255};
        if (hex.size() <= 4) {
            // Times 17 doubles a hex digit: 8 becomes 136, which is 0x88, and f becomes 255.
            for (size_t i = 0; i < hex.size(); ++i) ch[i] = digits[i] * 17;
        } else {
            for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = digits[2 * i] * 16 + digits[2 * i + 1];
        }
        *out = {ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, ch[3] / 255.0f};
        return true;
    }
    std::string name = Lower(value);
    for (const auto& n : kNamed) {
        if (name == n.name) {
            *out = {((n.rgba >> 24) & 0xff) / 255.0f, ((n.rgba >> 16) & 0xff) / 255.0f, ((n.rgba >> 8) & 0xff) / 255.0f,
                    (n.rgba & 0xff) / 255.0f};
            return true;
        }
    }
    return false;
}

std::vector<RichTextRun> RichText::Parse(std::string_view markup, bool richText) {
    std::vector<RichTextRun> runs;
    if (!richText) {
        if (!markup.empty()) runs.push_back({std::string(markup), false, {}});
        return runs;
    }
    std::vector<PaintColor> colors;
    // A depth rather than a flag, so an inner end tag does not end an outer uppercase.
    int upper = 0;
    std::string pending;
    // Closes the pending text under the colour on top of the stack, so it must run before the
    // stack changes. Text whose colour equals the last run's is joined to it:
    // "a<color=red></color>b" gives the single run "ab".
    auto flush = [&] {
        if (pending.empty()) return;
        RichTextRun run{std::move(pending), !colors.empty(), colors.empty() ? PaintColor{} : colors.back()};
        pending.clear();
        if (!runs.empty() && runs.back().hasColor == run.hasColor &&
            (!run.hasColor || (runs.back().color.r == run.color.r && runs.back().color.g == run.color.g &&
                               runs.back().color.b == run.color.b && runs.back().color.a == run.color.a))) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
    };
    auto append = [&](std::string_view s) {
        for (char c : s) pending += upper > 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    };
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = markup.substr(i + 1, close - i - 1);
                std::string tag = Lower(body);
                bool handled = true;
                PaintColor c;
                // The lowered tag picks the branch, while the value is cut from the body after the
                // six characters of "color=". When the colour does not parse, no later branch
                // matches either and the tag is kept as text.
                if (StartsWith(tag, "color=") && ParseColor(body.substr(6), &c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    // An end tag with no open colour is still swallowed.
                    if (!colors.empty()) colors.pop_back();
                } else if (StartsWith(tag, "sprite=")) {
                    // No sprite sets are packaged: an icon is a coloured dot (coin gold, gem blue).
                    flush();
                    PaintColor icon = tag.find("iconcoin") != std::string::npos     ? PaintColor{0.95f, 0.75f, 0.15f, 1}
                                      : tag.find("iconcredit") != std::string::npos ? PaintColor{0.3f, 0.6f, 0.95f, 1}
                                                                                    : PaintColor{0.5f, 0.5f, 0.5f, 1};
                    // The icon's colour is on the stack only while its dot is flushed, so the text
                    // after it returns to the surrounding colour.
                    colors.push_back(icon);
                    append("\u25CF ");
                    flush();
                    colors.pop_back();
                } else if (tag == "uppercase" || tag == "allcaps") {
                    ++upper;
                } else if (tag == "/uppercase" || tag == "/allcaps") {
                    upper = std::max(0, upper - 1);
                } else if (!IsDroppedTag(tag)) {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken, even after a failed tag, so a real tag further inside
        // is still found: "<<b>" leaves "<" and drops the "<b>".
        append(markup.substr(i, 1));
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Plain(std::string_view markup) {
    std::string out;
    for (const auto& run : Parse(markup)) out += run.text;
    return out;
}

}  // namespace render
