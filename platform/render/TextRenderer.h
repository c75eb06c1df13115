#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"

namespace render {

// Text in the world, centred (by alignment) on the object in its local XY plane. Rich-text
// colour tags apply. One line is `lineHeight` local units tall.
class TextRenderer : public Renderer {
public:
    std::string text;
    std::string fontPath;  // empty: the Latin font, or the Hangul one when the text needs it
    int fontSize = 32;      // raster size in pixels
    float lineHeight = 1.0f;
    engine::Color color = engine::Color::White();
    TextHAlign alignment = TextHAlign::Center;
    bool richText = true;

    // Width and height of the last drawn text in local units (0 before the first draw).
    float RenderedWidth() const { return renderedWidth_; }
    float RenderedHeight() const { return renderedHeight_; }

    void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) override;

private:
    std::string cachedKey_;
    Texture cached_;
    int cachedLines_ = 1;
    float renderedWidth_ = 0;
    float renderedHeight_ = 0;
};

}  // namespace render
