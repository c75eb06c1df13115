#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace render {
class Font;
}

namespace ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label: UTF-8 text with rich-text colour tags, drawn with a TrueType font at fontSize
// pixels, aligned in its rect and wrapped at its width. Without a font path of its own it uses
// the current language's font (TextSettings); text the font cannot show in Hangul falls back to
// the Korean font.
class Text : public Graphic, public ILayoutElement {
public:
    std::string font;  // file path; empty follows the language
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;

    const std::string& GetText() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

    // Width and height of the text laid out on one line per '\n' (no wrapping).
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // Width of the text as drawn in the rect (wrapped), in UI units.
    float RenderedWidth() const;
    float RenderedHeight() const;
    // Width of `s` as plain text on one line in this label's font and size (for carets).
    float WidthOf(const std::string& s) const;
    // The font file the text is drawn with; empty when no font could be opened.
    std::string ResolvedFontPath() const;
    // Why the font could not be opened (empty when fine).
    const std::string& FontError() const { return fontError_; }

    void Draw(UIDrawContext& ctx) override;

private:
    struct Laid {
        render::TextLayout layout;
        std::string fontPath;
        render::Font* font = nullptr;  // kept by the engine's font library
    };
    // What key_ was made from: the same inputs make the same key, so it is only rebuilt (and
    // compared) when one of them changed.
    struct LayoutInputs {
        std::string font;
        int fontSize = 0;
        uint32_t wrapWidthBits = 0;
        int version = 0;
        bool richText = false;
        std::string text;
        bool valid = false;
    };
    // What the drawing key was made from: key_ (by its generation), the colour and the column.
    struct DrawInputs {
        uint64_t keyGeneration = 0;
        uint32_t r = 0, g = 0, b = 0;
        int col = 0;
        bool operator==(const DrawInputs&) const = default;
    };
    render::Font* ResolveFont() const;
    const Laid& LayoutFor(float wrapWidth) const;
    float WrapWidth() const;
    // key_ with the colour and the column: what a drawn image or glyph list is made for.
    const std::string& DrawKey(const engine::Color& c, int col) const;

    std::string text_;
    mutable std::string key_;
    mutable uint64_t keyGeneration_ = 0;  // counts the changes of key_
    mutable LayoutInputs layoutInputs_;
    mutable DrawInputs drawInputs_;
    mutable std::string drawKey_;
    mutable Laid laid_;
    mutable std::string fontError_;
    mutable std::string textureKey_;
    mutable render::Texture texture_;  // the whole text as one image, for material effects
    mutable std::string glyphsKey_;
    mutable std::vector<render::PlacedGlyph> glyphs_;
    mutable uint64_t glyphsGeneration_ = 0;
};

}  // namespace ui
