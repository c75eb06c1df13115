#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/GpuFrame.h"

namespace render {

// Records draws into commands and vertices, without GL: triangles are batched into one command
// per run of target, texture, scissor box, effect and mask state, and every command is mixed into
// the frame's fingerprint. Outside a frame each command is handed on at once (`submit`).
class FrameRecorder {
public:
    // `submit` runs what was recorded; called after each command recorded outside a frame.
    explicit FrameRecorder(std::function<void()> submit = {}) : submit_(std::move(submit)) {}

    // The texture id untextured draws sample (a white texel).
    void SetUntextured(unsigned id) { white_ = id; }

    // Starts drawing into a target (the scissor box stays as set).
    void Bind(GpuTarget& target);
    GpuTarget* Bound() const { return bound_; }
    // Forgets the target when it is the bound one (it is going).
    void Unbind(const GpuTarget* target) {
        if (bound_ == target) bound_ = nullptr;
    }
    // Scissor box in target pixels, [x0, x1) x [y0, y1), y up.
    void SetScissor(int x0, int y0, int x1, int y1);
    // Whether the effect differs from the one set.
    bool EffectChanged(const PaintEffect& effect) const { return !(effect == effect_); }
    // The material effect of the following triangles, with its textures resolved.
    void SetEffect(const PaintEffect& effect, const GpuTextureRef& order, const GpuTextureRef& under,
                   const GpuTextureRef& underMask);
    void SetStencil(int level, GpuStencilOp op);
    // Sets every pixel of the scissor box to the colour (straight alpha).
    void Clear(const PaintColor& c);
    // Appends triangles (three vertices each) drawn with the texture (id 0: untextured).
    void Triangles(const GpuVertex* vertices, size_t count, const GpuTextureRef& texture);
    // Ends the batch as a command.
    void Flush();
    // The texture the open batch samples (0 when none).
    unsigned BatchTexture() const { return batchTexture_.id; }

    // Starts a frame: commands are kept until taken.
    void BeginFrame();
    // Ends the frame's recording (commands stay until taken).
    void EndFrame() { framing_ = false; }
    bool Framing() const { return framing_; }
    // Every target drawn into this frame was cleared whole before.
    bool ClearsAll() const { return frameClearsAll_; }
    // The fingerprint of the frame's commands and vertices.
    uint64_t Fingerprint() const { return frameHash_; }

    const std::vector<GpuCommand>& Commands() const { return commands_; }
    const std::vector<GpuVertex>& Vertices() const { return recorded_; }
    // The recorded commands and vertices, taken out.
    std::shared_ptr<const GpuFrame> Take();
    void Drop() {
        commands_.clear();
        recorded_.clear();
    }

private:
    void Record(const GpuCommand& c);
    void ResetBatch();
    // Whether the triangles are an opaque rectangle over the whole bound target, drawn plainly:
    // nothing drawn into the target before them shows.
    bool CoversTarget(const GpuVertex* vertices, size_t count, const GpuTextureRef& texture) const;
    // Forgets the bound target's recorded colour draws that no later draw reads.
    void DropCovered();
    void Mix(const void* data, size_t bytes);

    std::function<void()> submit_;
    unsigned white_ = 0;
    GpuTarget* bound_ = nullptr;
    int scissor_[4] = {0, 0, 0, 0};
    int stencilLevel_ = 0;
    GpuStencilOp stencilOp_ = GpuStencilOp::Keep;
    PaintEffect effect_;
    GpuTextureRef effectOrder_, effectUnder_, effectUnderMask_;

    std::vector<GpuVertex> batch_;
    GpuTextureRef batchTexture_;
    bool batchTextured_ = false;
    int batchVariant_ = 0;  // the shape and texture bits of the batch's program variant
    bool batchOpaque_ = true;
    float batchArea_ = 0;     // the pixels the batch's shapes span (their boxes)
    double batchPixels_ = 0;  // the pixels the batch's triangles cover

    std::vector<GpuCommand> commands_;
    std::vector<GpuVertex> recorded_;  // the vertices of the recorded draws
    bool framing_ = false;
    bool frameClearsAll_ = true;
    std::vector<unsigned> clearedWhole_;
    uint64_t frameHash_ = 0;
};

}  // namespace render
