#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"

namespace render {

class FontLibrary;

// Text in the world, centred (by alignment) on the object in its local XY plane. Rich-text
// colour tags apply. One line is `lineHeight` local units tall.
class TextRenderer : public Renderer {
public:
    std::string text;
    std::string fontPath;  // empty: the Latin font, or the Hangul one when the text needs it
    int fontSize = 32;     // raster size in pixels
    float lineHeight = 1.0f;
    engine::Color color = engine::Color::White();
    TextHAlign alignment = TextHAlign::Center;
    bool richText = true;

    // Width and height of the last drawn or measured text in local units (0 before either).
    float RenderedWidth() const { return renderedWidth_; }
    float RenderedHeight() const { return renderedHeight_; }
    // Lays the text out now, as drawing would, and returns its width in local units.
    float Measure(FontLibrary& fonts);

    void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) override;

private:
    // Lays the text out when it changed and updates the rendered size.
    void Rebuild(FontLibrary& fonts);
    // Whether anything the layout key is made of differs from when it was last made.
    bool KeySourceChanged() const;
    // Makes the key and lays the text out again when the key differs.
    void RebuildLayout(FontLibrary& fonts);
    std::string cachedKey_;
    // What the key was last made from.
    struct KeySource {
        std::string text, fontPath;
        int fontSize = 0;
        uint32_t r = 0, g = 0, b = 0;  // the colour's bits
        TextHAlign alignment = TextHAlign::Center;
        bool richText = false;
        bool set = false;
    };
    KeySource keySource_;
    Font* font_ = nullptr;
    TextLayout layout_;
    std::vector<PlacedGlyph> glyphs_;
    uint64_t glyphsGeneration_ = 0;
    bool glyphsStale_ = true;
    Texture image_;  // the whole text as one image, for material effects
    bool imageStale_ = true;
    float renderedWidth_ = 0;
    float renderedHeight_ = 0;
};

}  // namespace render
