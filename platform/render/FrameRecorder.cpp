/*
 * Turns a stream of state changes and triangles into a compact command list with a running hash.
 * Triangles gather in an open batch; a change of target, scissor, effect or stencil state, or a
 * conflicting texture, flushes it first, because Flush and Record read the state as it stands
 * then. Flush moves the vertices to the recorded list and Record stamps the command with the
 * target and hashes it. An opaque cover of the whole target discards earlier draws it hides. Flush
 * before Take, or the open batch is left out.
 */
#include "platform/render/FrameRecorder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/render/CoveredArea.h"

namespace render {

void FrameRecorder::Bind(GpuTarget& target) {
    if (bound_ != &target) {
        // The batch belongs to the old target, and Record reads bound_, so it must be flushed
        // before the switch.
        Flush();
        bound_ = &target;
    }
}

void FrameRecorder::SetScissor(int x0, int y0, int x1, int y1) {
    // An inverted box collapses to an empty one at its lower edge: x0 10 with x1 4 becomes [10,
    // 10).
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    if (scissor_[0] == x0 && scissor_[1] == y0 && scissor_[2] == x1 && scissor_[3] == y1) return;
    Flush();
    scissor_[0] = x0;
    scissor_[1] = y0;
    scissor_[2] = x1;
    scissor_[3] = y1;
}

void FrameRecorder::SetEffect(const PaintEffect& effect, const GpuTextureRef& order, const GpuTextureRef& under,
                              const GpuTextureRef& underMask) {
    // Flushes even when the effect is the same; EffectChanged lets a caller avoid splitting the
    // batch for nothing.
    Flush();
    effect_ = effect;
    effectOrder_ = order;
    effectUnder_ = under;
    effectUnderMask_ = underMask;
}

void FrameRecorder::SetStencil(int level, GpuStencilOp op) {
    // Held to what an 8-bit stencil buffer can store.
    level = std::clamp(level, 0, 255);
    if (level == stencilLevel_ && op == stencilOp_) return;
    Flush();
    stencilLevel_ = level;
    stencilOp_ = op;
}

void FrameRecorder::Clear(const PaintColor& c) {
    if (!bound_) return;
    // Triangles added before the clear must be recorded before it, or they would be drawn on top.
    Flush();
    GpuCommand cmd;
    cmd.clear = true;
    cmd.color = c;
    Record(cmd);
    if (!framing_ && submit_) submit_();
}

void FrameRecorder::Triangles(const GpuVertex* vertices, size_t count, const GpuTextureRef& texture) {
    using namespace gpu_variant;
    if (!bound_ || count == 0) return;
    // Must come before these triangles join the batch, since dropping what is covered also empties
    // the batch.
    if (CoversTarget(vertices, count, texture)) DropCovered();
    int variant = 0;
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (size_t i = 0; i < count; ++i) {
        const GpuVertex& v = vertices[i];
        // The method travels as a float vertex attribute, so it is rounded to the nearest integer:
        // 2.999 reads as 3.
        const int method = static_cast<int>(v.method + 0.5f);
        if (method == 1 || method == 2)
            variant |= kFills;
        else if (method == 3)
            variant |= kRadial;
        else if (method == 4 || method == 5)
            variant |= kEllipse;
        if (v.flags >= 2.0f) variant |= kTextured;
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    // Every pixel of a batch runs its whole program: a large shape is not batched with shapes
    // that need code it does not (nor they with it).
    const float w = std::clamp(x1 - x0, 0.0f, static_cast<float>(bound_->width));
    const float h = std::clamp(y1 - y0, 0.0f, static_cast<float>(bound_->height));
    // The comparison fails only for NaN, which then counts as no area.
    const float area = w * h == w * h ? w * h : 0.0f;
    constexpr float kLargeArea = 512.0f * 512.0f;
    const int joined = batchVariant_ | variant;
    // 512 x 512 is 262144 pixels. A plain batch spanning 300000 is flushed before a small radial
    // shape joins, as all its pixels would otherwise run the radial code. The next line is the
    // reverse case, a large new shape that lacks bits the batch has.
    const bool batchPays = joined != batchVariant_ && batchArea_ >= kLargeArea;
    const bool newPays = joined != variant && area >= kLargeArea;
    if (!batch_.empty() && (batchPays || newPays)) Flush();
    if (texture.id != 0) {
        // Only two different textures conflict. An untextured batch takes on the first texture
        // that arrives, and untextured triangles may join a textured batch.
        if (batchTextured_ && (batchTexture_.id != texture.id || batchTexture_.premultiplied != texture.premultiplied))
            Flush();
        batchTexture_ = texture;
        batchTextured_ = true;
    }
    batchVariant_ |= variant;
    // ResetBatch leaves the area and the opaque flag alone, so both start afresh here when the
    // batch is empty.
    batchArea_ = batch_.empty() ? area : batchArea_ + area;
    // Opaque texels (or none) at full vertex alpha replace what is below: no blending needed.
    if (batch_.empty()) batchOpaque_ = true;
    // One triangle that may be translucent makes the whole batch blend, and later opaque ones
    // can't undo that.
    if (batchOpaque_) {
        const bool textured = texture.id != 0;
        batchOpaque_ = !textured || texture.opaque;
        for (size_t i = 0; i < count && batchOpaque_; ++i)
            batchOpaque_ = vertices[i].a >= 1.0f && (!textured || vertices[i].flags >= 2);
    }
    batch_.insert(batch_.end(), vertices, vertices + count);
    // GLES 3 has no query for the fragments a draw ran, so the count is geometric: the area each
    // triangle covers inside its target and scissor box.
    const int box[4] = {std::max(scissor_[0], 0), std::max(scissor_[1], 0), std::min(scissor_[2], bound_->width),
                        std::min(scissor_[3], bound_->height)};
    // Vertices left over after the last full triangle add nothing.
    for (size_t i = 0; i + 3 <= count; i += 3)
        batchPixels_ += CoveredArea(vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y,
                                    vertices[i + 2].x, vertices[i + 2].y, box);
}

bool FrameRecorder::CoversTarget(const GpuVertex* v, size_t count, const GpuTextureRef& texture) const {
    // Plain colour writes over every pixel: no blending, effect, mask, fill shape or clip.
    if (count != 6 || effect_.Any() || stencilLevel_ != 0 || stencilOp_ != GpuStencilOp::Keep) return false;
    if (texture.id != 0 && !texture.opaque) return false;
    if (scissor_[0] > 0 || scissor_[1] > 0 || scissor_[2] < bound_->width || scissor_[3] < bound_->height) return false;
    float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
    for (size_t i = 0; i < count; ++i) {
        if (!(v[i].a >= 1.0f) || static_cast<int>(v[i].method + 0.5f) != 0) return false;
        if (texture.id != 0 && v[i].flags < 2.0f) return false;
        x0 = std::min(x0, v[i].x);
        y0 = std::min(y0, v[i].y);
        x1 = std::max(x1, v[i].x);
        y1 = std::max(y1, v[i].y);
    }
    if (!(x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(bound_->width) && y1 >= static_cast<float>(bound_->height)))
        return false;
    // Two triangles on the rectangle's corners, each leaving out one corner: they tile it when the
    // corners left out are opposite.
    int left[2];
    for (int t = 0; t < 2; ++t) {
        int corners = 0;
        for (int k = 0; k < 3; ++k) {
            const GpuVertex& p = v[t * 3 + k];
            if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
            // Corners are numbered 0 to 3, with 1 for the right edge and 2 for the top. Triangle
            // (x0,y0), (x1,y0), (x0,y1) sets bits 0, 1 and 2, mask 7, which leaves out corner 3,
            // bit value 8.
            corners |= 1 << ((p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0));
        }
        // Fewer than three distinct corners means a repeated vertex, so the triangle has no area.
        if (std::popcount(static_cast<unsigned>(corners)) != 3) return false;
        left[t] = ~corners & 15;
    }
    const int both = left[0] | left[1];
    // Corners 0 and 3 are opposite, as are 1 and 2. If both triangles leave out the same corner,
    // or two neighbouring ones, part of the rectangle stays bare.
    return both == (1 | 8) || both == (2 | 4);
}

void FrameRecorder::DropCovered() {
    // The batch draws into the bound target and comes before the cover.
    ResetBatch();
    // Recorded draws into the target after the last draw that samples it; clears and mask
    // changes stay (they set the stencil the later draws test).
    const unsigned fb = bound_->framebuffer, color = bound_->color;
    // Walks back from the newest command. Draws older than one that samples this target must stay,
    // because their pixels show up through that sample.
    size_t from = commands_.size();
    while (from > 0) {
        const GpuCommand& c = commands_[from - 1];
        const bool samples =
            !c.clear && (c.texture == color || c.order.id == color || c.under.id == color || c.underMask.id == color);
        if (samples) break;
        --from;
    }
    const auto covered = [&](const GpuCommand& c) {
        return c.framebuffer == fb && !c.clear && c.stencilOp == GpuStencilOp::Keep;
    };
    // Only commands go; their vertices stay in recorded_, so the `first` offsets of the remaining
    // commands hold. The fingerprint keeps the dropped draws mixed in too.
    commands_.erase(std::remove_if(commands_.begin() + static_cast<std::ptrdiff_t>(from), commands_.end(), covered),
                    commands_.end());
}

void FrameRecorder::ResetBatch() {
    batch_.clear();
    batchTextured_ = false;
    batchVariant_ = 0;
    batchTexture_ = {};
    batchPixels_ = 0;
}

void FrameRecorder::Flush() {
    // An empty batch records nothing, so flushing twice is harmless. With no target bound, the
    // pending triangles are discarded.
    if (batch_.empty() || !bound_) {
        ResetBatch();
        return;
    }
    const bool effects = effect_.Any();
    GpuCommand cmd;
    cmd.program = batchVariant_ | (effects ? gpu_variant::kEffects : 0);
    cmd.texture = batchTextured_ ? batchTexture_.id : white_;
    cmd.premultiplied = batchTextured_ && batchTexture_.premultiplied;
    // Effects force blending even over opaque triangles.
    cmd.blend = effects || !batchOpaque_;
    cmd.effect = effect_;
    // The textures may go before the commands run; their ids are kept.
    cmd.effect.order = nullptr;
    cmd.effect.under = nullptr;
    cmd.effect.underMask = nullptr;
    cmd.order = effects ? effectOrder_ : GpuTextureRef{};
    cmd.under = effects ? effectUnder_ : GpuTextureRef{};
    cmd.underMask = effects ? effectUnderMask_ : GpuTextureRef{};
    // The range is fixed before the vertices are appended, so it starts at the current end of
    // recorded_.
    cmd.first = recorded_.size();
    cmd.count = batch_.size();
    cmd.pixels = batchPixels_;
    const uint64_t textureGeneration = batchTextured_ ? batchTexture_.generation : 0;
    cmd.textureGeneration = textureGeneration;
    Mix(&textureGeneration, sizeof(textureGeneration));
    // The vertices are hashed here and the rest of the command's state in Record, so a moved
    // vertex alone changes the fingerprint.
    Mix(batch_.data(), batch_.size() * sizeof(GpuVertex));
    recorded_.insert(recorded_.end(), batch_.begin(), batch_.end());
    Record(cmd);
    // The batch is emptied before submit_ runs, so a Flush called from inside it finds nothing to
    // record twice.
    ResetBatch();
    if (!framing_ && submit_) submit_();
}

void FrameRecorder::Mix(const void* data, size_t bytes) {
    // 64-bit multiply-xorshift over words; the frame's fingerprint.
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = frameHash_;
    while (bytes >= 8) {
        uint64_t w;
        // Copied because the data may not be aligned for a 64-bit read. A block of 20 bytes takes
        // two words here and four single bytes below.
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
        p += 8;
        bytes -= 8;
    }
    while (bytes > 0) {
        h = (h ^ *p++) * 0x100000001b3ull;
        --bytes;
    }
    frameHash_ = h;
}

void FrameRecorder::Record(const GpuCommand& in) {
    GpuCommand c = in;
    c.stencilLevel = stencilLevel_;
    c.stencilOp = stencilOp_;
    c.framebuffer = bound_->framebuffer;
    c.targetGeneration = bound_->generation;
    c.width = bound_->width;
    c.height = bound_->height;
    std::copy(std::begin(scissor_), std::end(scissor_), c.scissor);
    const bool whole = c.scissor[0] <= 0 && c.scissor[1] <= 0 && c.scissor[2] >= c.width && c.scissor[3] >= c.height;
    const bool cleared = std::find(clearedWhole_.begin(), clearedWhole_.end(), c.framebuffer) != clearedWhole_.end();
    // A whole clear registers its target. Anything else on an unregistered target, a partial clear
    // included, makes ClearsAll false for the rest of the frame.
    if (c.clear && whole && !cleared)
        clearedWhole_.push_back(c.framebuffer);
    else if (!cleared)
        frameClearsAll_ = false;
    // A whole clear decides opacity either way; a partial one can only take it away, since pixels
    // outside its box keep their old alpha.
    if (c.clear && (whole || !(c.color.a >= 1.0f))) bound_->opaque = c.color.a >= 1.0f;
    // Small fields share a word: a blended draw with program 5 into framebuffer 3 packs as 3 in
    // the upper half and 5 * 2 + 1 = 11 in the lower.
    const uint64_t head[4] = {
        bound_->generation,
        uint64_t(c.framebuffer) << 32 | uint64_t(c.clear ? 1 : 0) << 8 | uint64_t(c.program) << 1 | (c.blend ? 1 : 0),
        uint64_t(c.texture) << 1 | (c.premultiplied ? 1 : 0), c.count};
    Mix(head, sizeof(head));
    Mix(c.scissor, sizeof(c.scissor));
    const int32_t stencil[2] = {c.stencilLevel, static_cast<int32_t>(c.stencilOp)};
    Mix(stencil, sizeof(stencil));
    if (c.clear) {
        const float color[4] = {c.color.r, c.color.g, c.color.b, c.color.a};
        Mix(color, sizeof(color));
    } else {
        const PaintEffect& e = c.effect;
        // Copied field by field so the effect's texture pointers stay out of the hash; the
        // textures enter below by id and generation.
        const float effect[20] = {e.outlineWidth,
                                  e.outlineColor.r,
                                  e.outlineColor.g,
                                  e.outlineColor.b,
                                  e.outlineColor.a,
                                  e.highlight,
                                  e.highlightColor.r,
                                  e.highlightColor.g,
                                  e.highlightColor.b,
                                  e.highlightColor.a,
                                  e.staticIntensity,
                                  e.dissolve,
                                  e.seed,
                                  e.shadowColor.r,
                                  e.shadowColor.g,
                                  e.shadowColor.b,
                                  e.shadowColor.a,
                                  e.celShadow,
                                  e.diffuseShadow,
                                  e.orderLimit};
        Mix(effect, sizeof(effect));
        // With the generation beside the id, the same id at another generation gives a different
        // fingerprint.
        const uint64_t order[6] = {uint64_t(c.order.id) << 1 | (c.order.premultiplied ? 1 : 0),
                                   c.order.generation,
                                   uint64_t(c.under.id) << 1 | (c.under.premultiplied ? 1 : 0),
                                   c.under.generation,
                                   c.underMask.id,
                                   c.underMask.generation};
        Mix(order, sizeof(order));
    }
    commands_.push_back(c);
}

void FrameRecorder::BeginFrame() {
    framing_ = true;
    frameClearsAll_ = true;
    clearedWhole_.clear();
    // The same start value each frame lets equal recordings give equal fingerprints. Commands not
    // yet taken are kept, not cleared.
    frameHash_ = 0x9e3779b97f4a7c15ull;
}

std::shared_ptr<const GpuFrame> FrameRecorder::Take() {
    auto frame = std::make_shared<GpuFrame>();
    // The swap below leaves these reserved buffers with the recorder, so the next frame can grow
    // to the same size without reallocating.
    frame->commands.reserve(commands_.size());
    frame->vertices.reserve(recorded_.size());
    frame->commands.swap(commands_);
    frame->vertices.swap(recorded_);
    return frame;
}

}  // namespace render
