#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Painter.h"

namespace render {

// One vertex of the batches: screen position (pixels, y up), the point in the unit shape (for
// fills and ellipses), texture coordinates, straight-alpha colour, and the shape: method (0 plain,
// 1 horizontal, 2 vertical, 3 radial fill, 4 inside an ellipse, 5 outside it), fill amount, fill origin, and flags
// (1 clockwise, 2 textured).
struct GpuVertex {
    float x, y;
    float s, t;
    float u, v;
    float r, g, b, a;
    float method, amount, origin, flags;
};

// What the renderer drew since the statistics were last taken.
struct FrameStats {
    int64_t drawCalls = 0;
    int64_t vertices = 0;
    // Pixels the draws cover, each triangle clipped to its target and scissor box, summed over
    // every target drawn into (render textures too); clears are not counted.
    int64_t pixelsShaded = 0;
    // The screen's pixels, set by whoever knows which target is the screen (0 until then).
    int64_t screenPixels = 0;

    // Pixels shaded per screen pixel (the overdraw); 0 without a screen size.
    double Overdraw() const { return screenPixels > 0 ? double(pixelsShaded) / double(screenPixels) : 0.0; }
};

// A framebuffer object with its colour texture (premultiplied alpha) and a stencil buffer.
struct GpuTarget {
    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned stencil = 0;
    int width = 0;
    int height = 0;
    // Changes whenever the pixels change other than by drawing (made, resized, uploaded).
    uint64_t generation = 0;
    // Every pixel's alpha is 1: the whole target was last cleared opaque, and drawing over an
    // opaque pixel (blended over, or replaced by an opaque draw) keeps it opaque.
    bool opaque = false;
};

// How draws use the stencil (the mask levels): each draw covers only pixels whose level is the
// draw's; `Keep` draws colour there, `Raise` and `Lower` instead move those pixels one level up or
// down where the shape's texels are at least half opaque, drawing no colour.
enum class GpuStencilOp { Keep, Raise, Lower };

// A texture to draw with: a target's colour texture (stored premultiplied, y up), or an upload
// (rows from the top), on its own or packed into an atlas page.
struct GpuTextureRef {
    unsigned id = 0;
    bool premultiplied = false;
    bool flipV = false;
    // Every texel fully opaque.
    bool opaque = false;
    // Changes with the texture's pixels.
    uint64_t generation = 0;
    // The image's rectangle in the GL texture: a coordinate c of the image (0..1, after
    // flipV) samples at sub.x + c * sub.w (and likewise in y).
    UvRect sub;

    float U(float u) const { return sub.x + u * sub.w; }
    float V(float v) const { return sub.y + (flipV ? 1.0f - v : v) * sub.h; }
    bool operator==(const GpuTextureRef&) const = default;
};

// The bits of a program variant (the fragment shader's defines).
namespace gpu_variant {
constexpr int kFills = 1, kEffects = 2, kRadial = 4, kEllipse = 8, kTextured = 16, kPremultiplied = 32, kMask = 64;
constexpr int kCount = 128;
}  // namespace gpu_variant

// One recorded clear or draw call, with all the state it runs with.
struct GpuCommand {
    bool clear = false;
    unsigned framebuffer = 0;
    int width = 0, height = 0;
    int scissor[4] = {0, 0, 0, 0};
    PaintColor color;  // clears
    int program = 0;   // draws: the shape, texture and effects bits of the variant
    unsigned texture = 0;
    bool premultiplied = false;
    bool blend = true;
    PaintEffect effect;              // without its texture pointers
    GpuTextureRef order;             // the effect's fill-order texture (unit 1), id 0 when none
    GpuTextureRef under, underMask;  // the effect's under layer and its mask (units 2 and 3)
    int stencilLevel = 0;
    GpuStencilOp stencilOp = GpuStencilOp::Keep;
    uint64_t targetGeneration = 0;
    uint64_t textureGeneration = 0;
    size_t first = 0, count = 0;
    double pixels = 0;  // the area its triangles cover inside the target and scissor box
    bool operator==(const GpuCommand&) const = default;
};

// The program variant a command runs with.
inline int VariantOf(const GpuCommand& c) {
    using namespace gpu_variant;
    return c.program | (c.premultiplied && (c.program & kTextured) ? kPremultiplied : 0) |
           (c.stencilOp != GpuStencilOp::Keep ? kMask : 0);
}

// What a frame's draws run from: kept by the render thread while it runs them, and as the frame
// the targets hold.
struct GpuFrame {
    std::vector<GpuCommand> commands;
    std::vector<GpuVertex> vertices;
};

// The part of a framebuffer a frame changes against the frame before.
struct GpuDamage {
    unsigned framebuffer = 0;
    bool whole = false;
    int box[4] = {0, 0, 0, 0};  // [x0, x1) x [y0, y1); empty when x0 >= x1
};

}  // namespace render
