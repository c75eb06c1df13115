#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace render {

// A stretch of text that shares one colour.
struct RichTextRun {
    std::string text;
    bool hasColor = false;  // false: the label's own colour
    PaintColor color;
    bool operator==(const RichTextRun& o) const {
        return text == o.text && hasColor == o.hasColor &&
               (!hasColor ||
                (color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a));
    }
};

// Rich-text markup: <color=#RGB|#RRGGBB|#RRGGBBAA|name|"name"> ... </color> (nested),
// <uppercase> ... </uppercase>; <b>, <i>, <size=..>, <line-height=..> and their ends are
// accepted and dropped. Anything else that looks like a tag is kept as text.
class RichText {
public:
    static std::vector<RichTextRun> Parse(std::string_view markup, bool richText = true);
    // The text without markup.
    static std::string Plain(std::string_view markup);
    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name.
    static bool ParseColor(std::string_view value, PaintColor* out);
};

}  // namespace render
