#pragma once

#include "platform/render/Texture.h"

namespace render {

struct PaintPoint {
    float x = 0, y = 0;
};

// A parallelogram in screen space: p(s, t) = origin + s * u + t * v for s, t in [0, 1).
// s runs along u (left to right of the source), t along v (bottom to top).
struct PaintQuad {
    PaintPoint origin;
    PaintPoint u;
    PaintPoint v;

    static PaintQuad AxisAligned(float x0, float y0, float x1, float y1) {
        return {{x0, y0}, {x1 - x0, 0}, {0, y1 - y0}};
    }
};

// The part of a source texture to show, in 0..1 with y up.
struct UvRect {
    float x = 0, y = 0, w = 1, h = 1;
};

// How much of a quad is shown, for filled images.
struct FillMask {
    enum class Method { None, Horizontal, Vertical, Radial360 };
    Method method = Method::None;
    float amount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int origin = 0;
    bool clockwise = true;

    // Whether the point (s, t) of the unit quad is shown.
    bool Contains(float s, float t) const;
};

// Software rasteriser over a texture. Coordinates are screen pixels with y up and (0, 0) at the
// bottom-left corner; a pixel is covered when its centre lies inside a shape. Blending is
// straight-alpha "over".
class Painter {
public:
    explicit Painter(Texture& target);

    Texture& Target() { return target_; }
    int Width() const { return target_.Width(); }
    int Height() const { return target_.Height(); }

    // Clip to a screen rectangle (intersected with the target); ResetClip restores the target.
    void SetClip(float x0, float y0, float x1, float y1);
    void ResetClip();

    void Clear(const PaintColor& c);
    void FillRect(float x0, float y0, float x1, float y1, const PaintColor& c);
    // Draws a quad filled with a texture (nullptr = solid white) multiplied by the tint.
    void DrawQuad(const PaintQuad& q, const Texture* tex, const UvRect& uv, const PaintColor& tint,
                  const FillMask& fill = {});
    void DrawLine(PaintPoint a, PaintPoint b, float width, const PaintColor& c);
    void FillEllipse(PaintPoint centre, float rx, float ry, const PaintColor& c);
    // Pixels whose centres lie inside the triangle (either winding).
    void FillTriangle(PaintPoint a, PaintPoint b, PaintPoint c, const PaintColor& color);
    // Blends a colour over the whole clip area (post passes, fades).
    void Overlay(const PaintColor& c);

    static void Blend(Pixel& dst, float r, float g, float b, float a);

private:
    Texture& target_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // pixel columns/rows, y up, [0,1)
};

}  // namespace render
