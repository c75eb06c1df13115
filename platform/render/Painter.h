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
    bool operator==(const UvRect&) const = default;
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

inline bool operator==(const PaintColor& a, const PaintColor& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// What a material's shader adds to the shapes drawn while it is set: its properties become
// uniforms of the batch, so each run of one effect is one draw call.
struct PaintEffect {
    // A rim of this many target pixels around a texture's opaque part, and a border this wide
    // inside the shape's edge where it is opaque.
    float outlineWidth = 0;
    PaintColor outlineColor{0, 0, 0, 1};
    // Mix toward the highlight colour, 0..1.
    float highlight = 0;
    PaintColor highlightColor{1, 1, 1, 1};
    // Mix toward animated grey noise, 0..1 (camera static).
    float staticIntensity = 0;
    // Share of the shape eaten away by blocky noise, 0..1 (dissolve).
    float dissolve = 0;
    // Changes the noise pattern (time).
    float seed = 0;
    // Shading toward the shadow colour, 0..1: a hard band over the lower third of the shape (cel)
    // and a soft darkening growing toward its bottom (diffuse).
    PaintColor shadowColor{0, 0, 0, 1};
    float celShadow = 0;
    float diffuseShadow = 0;
    // A fill-order texture over the shape's texture coordinates: only texels whose order (its red
    // channel, 0..1) lies below `orderLimit` are drawn.
    const Texture* order = nullptr;
    float orderLimit = 1;
    // A layer under a textured shape (a face sheet's pupils): `under` stretched over the whole
    // shape, kept where the red channel of `underMask` (over the shape as well) is set, shows
    // through the texture's transparent texels. A missing mask keeps the whole layer.
    const Texture* under = nullptr;
    const Texture* underMask = nullptr;

    bool operator==(const PaintEffect&) const = default;
    bool Any() const {
        return outlineWidth > 0 || highlight > 0 || staticIntensity > 0 || dissolve > 0 || celShadow > 0 ||
               diffuseShadow > 0 || order != nullptr || under != nullptr;
    }
};

class GpuDevice;
struct GpuTarget;

// The drawing front: quads with texture coordinates, fills, lines, ellipses, triangles, clip
// and overlay, turned into vertex batches of the GPU device. Coordinates are target pixels with
// y up and (0, 0) at the bottom-left corner; a pixel is covered when its centre lies inside a
// shape. Blending is "over" with straight-alpha colours.
class Painter {
public:
    // Draws into a target of the device.
    Painter(GpuDevice& device, GpuTarget& target);
    // Draws over a CPU image through the headless device: the image's pixels are taken up when
    // drawing starts or after they changed, and written back by Finish() (and the destructor).
    explicit Painter(Texture& image);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws what is batched; a painter over a CPU image writes it back.
    void Finish();

    // Clip to a target rectangle (intersected with the target); ResetClip restores the target.
    void SetClip(float x0, float y0, float x1, float y1);
    void ResetClip();
    // Whether a shape inside the box [x0, x1] x [y0, y1] may cover a pixel of the clip area.
    bool MayCover(float x0, float y0, float x1, float y1) const;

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
    // Blends a colour over the clip area outside an ellipse (a vision circle).
    void OverlayOutsideEllipse(PaintPoint centre, float rx, float ry, const PaintColor& c);

    // Shaped masks, nested: shapes drawn between BeginMask() and EndMask() draw no colour and
    // make a new mask of their at least half-opaque texels, inside the current one; what is drawn
    // after EndMask() shows only inside it. Between BeginUnmask() and EndUnmask() the same shapes,
    // drawn again, take the innermost mask away.
    void BeginMask();
    void EndMask();
    void BeginUnmask();
    void EndUnmask();
    // How many masks are in force.
    int MaskDepth() const { return maskDepth_; }

    // The material effect of what is drawn next; ResetEffect draws plainly again.
    void SetEffect(const PaintEffect& effect) { effect_ = effect; }
    void ResetEffect() { effect_ = {}; }
    const PaintEffect& Effect() const { return effect_; }

private:
    bool Prepare();
    void Shape(const PaintQuad& q, const Texture* tex, const UvRect& uv, const PaintColor& c, float method,
               float amount, float origin, bool clockwise);

    GpuDevice* device_ = nullptr;
    GpuTarget* target_ = nullptr;
    Texture* image_ = nullptr;   // the CPU image drawn over, if any
    uint64_t imageVersion_ = 0;  // its version when last taken up or written back
    int width_ = 0, height_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // pixel columns/rows, y up, [0,1)
    PaintEffect effect_;
    int maskDepth_ = 0;
    int maskStep_ = 0;  // 1 while making a mask, -1 while taking one away
};

}  // namespace render
