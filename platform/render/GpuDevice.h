#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GpuContext.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderThread.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"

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
};

// The OpenGL ES 3.0 back end: one shader program, vertex batches flushed as one draw call per run
// of target, texture, scissor box and mask state (the stencil), CPU textures uploaded once per
// content version, and
// framebuffer objects standing for the screen image and render textures (drawn into on the
// GPU, read back only when asked).
//
// Between BeginFrame and EndFrame the draws are recorded and run together at the end (or
// earlier, when something needs the GPU's state: a read-back, an upload, a target going). A
// recorded frame that repeats the previous one exactly, and that clears every target it draws
// into, need not run: the targets already hold its pixels. One that differs from the frame the
// targets hold in some draws runs only inside the box those draws cover, before and now.
//
// The GL context lives on the device's render thread: every GL call runs there, in the order
// the device was asked. A frame's draws and its presenting run there while the caller goes on;
// the caller waits only for what needs the GPU's answer (a read-back, a new texture or target)
// and, at the next frame's end, for the frame before to be done.
class GpuDevice {
public:
    explicit GpuDevice(std::unique_ptr<GpuContext> context);
    ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    // The process's off-screen device (EGL surfaceless), made on first use; nullptr with *error
    // when EGL cannot give one.
    static GpuDevice* Headless(std::string* error = nullptr);

    bool Ready() const { return program_ != 0; }
    const std::string& Error() const { return error_; }
    GpuContext& Context() { return *context_; }
    // Whether the context is usable (current on the render thread).
    bool MakeCurrent() const { return contextCurrent_; }

    // The target standing for a CPU image (the screen image, a render texture's pixels), made or
    // resized on demand. `owner` (optional) lets the target go when the image is freed.
    GpuTarget& TargetFor(const Texture* image, int width, int height, std::weak_ptr<const Texture> owner = {});
    GpuTarget* FindTarget(const Texture* image);
    void ReleaseTarget(const Texture* image);

    // Starts drawing into a target (the scissor box stays as set).
    void Bind(GpuTarget& target);
    // Scissor box in target pixels, [x0, x1) x [y0, y1), y up.
    void SetScissor(int x0, int y0, int x1, int y1);
    // The material effect of the following triangles (a new batch when it changes).
    void SetEffect(const PaintEffect& effect);
    // How the following draws use the stencil (the mask levels): each draw covers only pixels
    // whose level is `level`; `Keep` draws colour there, `Raise` and `Lower` instead move those
    // pixels one level up or down where the shape's texels are at least half opaque, drawing no
    // colour. Level 0 with `Keep` is plain drawing.
    enum class StencilOp { Keep, Raise, Lower };
    void SetStencil(int level, StencilOp op);
    // Sets every pixel of the scissor box to the colour (straight alpha); at mask level 0 their
    // mask levels go back to 0 too.
    void Clear(const PaintColor& c);

    // A texture to draw with: the target standing for the image when there is one (stored
    // premultiplied, y up), else the image uploaded (rows from the top), on its own or packed
    // into an atlas page.
    struct TextureRef {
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
        bool operator==(const TextureRef&) const = default;
    };
    // `mayPack`: the draw samples only inside the image and reads no neighbouring texels, so
    // a small image may come from an atlas page.
    TextureRef TextureFor(const Texture& image, bool mayPack = false);
    // Whether small images are packed into atlas pages (on by default).
    void SetAtlasing(bool on) { atlasing_ = on; }
    const TextureAtlas& Atlas() const { return atlas_; }

    // Appends triangles (three vertices each) drawn with the texture (id 0: untextured vertices
    // only).
    void Triangles(const GpuVertex* vertices, size_t count, const TextureRef& texture);
    void Flush();

    // Writes the target's current pixels into the image (straight alpha, row 0 at the top).
    void ReadBack(GpuTarget& target, Texture& out);
    // Replaces the target's pixels by the image's (same size).
    void Upload(GpuTarget& target, const Texture& image);
    // Shows the target on the window's default framebuffer, scaled to it, and swaps. Where the
    // window keeps its pixels (GpuContext::ShowsParts) only what the last frame changed is copied
    // and shown, unless `whole`.
    void Present(GpuTarget& target, bool whole = false);

    // Starts recording a frame's draws.
    void BeginFrame();
    // Ends a frame: runs its draws, unless `mayRepeat` and the frame repeats the previous one
    // (returns false then: nothing changed on the GPU). Frees uploads nobody drew with for a
    // while and targets whose image is gone.
    bool EndFrame(bool mayRepeat = false);
    // Runs the recorded draws now.
    void Submit();
    // Returns once the GPU finished everything asked of it so far.
    void Finish();
    FrameStats TakeStats();

private:
    struct Uploaded {
        unsigned id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
        bool opaque = false;
        uint64_t generation = 0;
        bool compressed = false;  // storage made by a compressed upload
    };
    struct Target {
        GpuTarget target;
        std::weak_ptr<const Texture> owner;
        bool owned = false;
    };

    struct Command {
        bool clear = false;
        unsigned framebuffer = 0;
        int width = 0, height = 0;
        int scissor[4] = {0, 0, 0, 0};
        PaintColor color;  // clears
        int program = 0;   // draws
        unsigned texture = 0;
        bool premultiplied = false;
        bool blend = true;
        PaintEffect effect;  // without its order texture pointer
        TextureRef order;    // the effect's fill-order texture (unit 1), id 0 when none
        TextureRef under, underMask;  // the effect's under layer and its mask (units 2 and 3)
        int stencilLevel = 0;
        StencilOp stencilOp = StencilOp::Keep;
        uint64_t targetGeneration = 0;
        uint64_t textureGeneration = 0;
        size_t first = 0, count = 0;
        double pixels = 0;  // the area its triangles cover inside the target and scissor box
        bool operator==(const Command&) const = default;
    };
    // The part of a framebuffer a frame changes against the frame before.
    struct Damage {
        unsigned framebuffer = 0;
        bool whole = false;
        int box[4] = {0, 0, 0, 0};  // [x0, x1) x [y0, y1); empty when x0 >= x1
    };

    // What a frame's draws run from: kept by the render thread while it runs them, and as the
    // frame the targets hold.
    struct Frame {
        std::vector<Command> commands;
        std::vector<GpuVertex> vertices;
    };

    bool Build();
    // The recorded commands and vertices, taken out of the recorder.
    std::shared_ptr<const Frame> TakeFrame();
    // Counts the frame's draws and hands it to the render thread, to run inside each
    // framebuffer's damage when `damage` is given.
    void Dispatch(const std::shared_ptr<const Frame>& frame, const std::vector<Damage>* damage);
    // Whether the program variant can be made (made on the render thread when first asked).
    bool Linked(int variant);
    static int VariantOf(const Command& c);
    // The box a command draws in, limited to its framebuffer's damage when given; false when
    // that leaves nothing.
    static bool DrawBox(const Command& c, const std::vector<Damage>* damage, int box[4]);
    void DeleteTarget(GpuTarget& t);
    // The image has no upload, or one older than its pixels.
    bool UploadStale(const Texture& image) const;
    void Record(const Command& c);
    // Whether the triangles are an opaque rectangle over the whole bound target, drawn plainly:
    // nothing drawn into the target before them shows.
    bool CoversTarget(const GpuVertex* vertices, size_t count, const TextureRef& texture) const;
    // Forgets the bound target's recorded colour draws that no later draw reads (the target is
    // about to be covered).
    void DropCovered();
    // Runs a frame's commands, only inside each framebuffer's damage when `damage` is given
    // (render thread).
    void Run(const Frame& frame, const std::vector<Damage>* damage);
    // What this frame changes against the last frame run whole or in part; false when the two
    // cannot be matched command for command (then the frame runs whole).
    bool FindDamage(std::vector<Damage>& damage) const;
    void Mix(const void* data, size_t bytes);
    // The GL stencil test, stencil operation and colour writes of a draw's mask level and op.
    static void ApplyStencil(int level, StencilOp op);

    std::unique_ptr<GpuContext> context_;
    bool contextCurrent_ = false;
    std::string error_;
    // One linked program per variant (the fragment shader's defines), linked when first used.
    static constexpr int kFillsVariant = 1, kEffectsVariant = 2, kRadialVariant = 4, kEllipseVariant = 8,
                         kTexturedVariant = 16, kPremultipliedVariant = 32, kMaskVariant = 64;
    static constexpr int kProgramVariants = 128;
    struct Program {
        unsigned id = 0;
        bool failed = false;  // did not compile or link: not tried again
        int size = -1;
        int outlineWidth = -1, outlineColor = -1, highlight = -1, highlightColor = -1;
        int staticIntensity = -1, dissolve = -1, seed = -1;
        int shadowColor = -1, celShadow = -1, diffuseShadow = -1, orderLimit = -1;
        int layered = -1, layerFlags = -1;
        // The target size last given to u_size.
        int width = -1, height = -1;
    };
    // The variant's program, linked on first use; nullptr when it cannot be made (render thread).
    const Program* ProgramFor(int variant);
    // Render thread's: the programs and the GL state Run keeps between runs.
    Program programs_[kProgramVariants];
    unsigned vertexShader_ = 0;
    const Program* current_ = nullptr;
    bool blending_ = true;
    // The caller's: per variant 0 not asked yet, 1 linked, -1 cannot be made.
    signed char linked_[kProgramVariants] = {};
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    PaintEffect effect_;
    TextureRef effectOrder_;  // the uploaded fill-order texture of the effect, if any
    TextureRef effectUnder_, effectUnderMask_;
    unsigned white_ = 0;
    TextureAtlas atlas_;
    bool atlasing_ = true;

    std::unordered_map<const Texture*, Uploaded> uploads_;
    std::unordered_map<const Texture*, Target> targets_;
    GpuTarget* bound_ = nullptr;
    int scissor_[4] = {0, 0, 0, 0};
    int stencilLevel_ = 0;
    StencilOp stencilOp_ = StencilOp::Keep;

    std::vector<GpuVertex> batch_;
    TextureRef batchTexture_;
    bool batchTextured_ = false;
    int batchVariant_ = 0;  // the shape and texture bits of the batch's program variant
    bool batchOpaque_ = true;
    float batchArea_ = 0;  // the pixels the batch's shapes span (their boxes)
    double batchPixels_ = 0;  // the pixels the batch's triangles cover

    std::vector<Command> commands_;
    std::vector<GpuVertex> recorded_;  // the vertices of the recorded draws
    bool framing_ = false;             // between BeginFrame and EndFrame
    bool frameRan_ = false;            // part of the frame ran early
    bool frameClearsAll_ = true;       // every target drawn into was cleared whole first
    std::vector<unsigned> clearedWhole_;
    // The last frame run, which the targets hold (while valid).
    std::shared_ptr<const Frame> last_;
    bool lastValid_ = false;
    // What the last frame changed: per framebuffer, when it ran in part or repeated.
    std::vector<Damage> lastDamage_;
    bool lastChangedInPart_ = false;
    // The window's default framebuffer holds the screen target's pixels (parts may be copied).
    bool shownHeld_ = false;
    int partsShown_ = 0;  // presents in part since the last whole one
    uint64_t frameHash_ = 0;
    uint64_t lastFrameHash_ = 0;
    bool haveLastFrame_ = false;
    uint64_t generations_ = 0;

    int64_t frame_ = 0;
    FrameStats stats_;
    double pixelsShaded_ = 0;  // since the stats were last taken

    // Last: it goes first, running what was asked before the rest goes.
    std::unique_ptr<RenderThread> thread_;
};

}  // namespace render
