#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FrameRecorder.h"
#include "platform/render/GlBackend.h"
#include "platform/render/GpuContext.h"
#include "platform/render/GpuFrame.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderThread.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"

namespace render {

// The OpenGL ES 3.0 device: draws are recorded (FrameRecorder) as one command per run of target,
// texture, scissor box and mask state (the stencil); CPU textures are uploaded once per content
// version and framebuffer objects stand for the screen image and render textures (GpuResources:
// drawn into on the GPU, read back only when asked); the GL work runs in GlBackend.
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
    using StencilOp = GpuStencilOp;
    void SetStencil(int level, StencilOp op);
    // Sets every pixel of the scissor box to the colour (straight alpha); at mask level 0 their
    // mask levels go back to 0 too.
    void Clear(const PaintColor& c);

    // A texture to draw with: the target standing for the image when there is one (stored
    // premultiplied, y up), else the image uploaded (rows from the top), on its own or packed
    // into an atlas page.
    using TextureRef = GpuTextureRef;
    // `mayPack`: the draw samples only inside the image and reads no neighbouring texels, so
    // a small image may come from an atlas page.
    TextureRef TextureFor(const Texture& image, bool mayPack = false);
    // Whether small images are packed into atlas pages (on by default).
    void SetAtlasing(bool on) { resources_.SetAtlasing(on); }
    const TextureAtlas& Atlas() const { return resources_.Atlas(); }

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
    bool Build();
    // Counts the frame's draws and hands it to the render thread, to run inside each
    // framebuffer's damage when `damage` is given.
    void Dispatch(const std::shared_ptr<const GpuFrame>& frame, const std::vector<GpuDamage>* damage);
    // Whether the program variant can be made (made on the render thread when first asked).
    bool Linked(int variant);
    // Counts a draw in the statistics.
    void Count(const GpuCommand& c);

    std::unique_ptr<GpuContext> context_;
    bool contextCurrent_ = false;
    std::string error_;
    // Render thread's.
    GlBackend backend_;
    // The caller's: per variant 0 not asked yet, 1 linked, -1 cannot be made.
    signed char linked_[gpu_variant::kCount] = {};
    unsigned program_ = 0;
    FrameRecorder recorder_;
    GpuResources resources_;

    bool frameRan_ = false;  // part of the frame ran early
    // The last frame run, which the targets hold (while valid).
    std::shared_ptr<const GpuFrame> last_;
    bool lastValid_ = false;
    // What the last frame changed: per framebuffer, when it ran in part or repeated.
    std::vector<GpuDamage> lastDamage_;
    bool lastChangedInPart_ = false;
    // The window's default framebuffer holds the screen target's pixels (parts may be copied).
    bool shownHeld_ = false;
    int partsShown_ = 0;  // presents in part since the last whole one
    uint64_t lastFrameHash_ = 0;
    bool haveLastFrame_ = false;

    FrameStats stats_;
    double pixelsShaded_ = 0;  // since the stats were last taken

    // Last: it goes first, running what was asked before the rest goes.
    std::unique_ptr<RenderThread> thread_;
};

}  // namespace render
