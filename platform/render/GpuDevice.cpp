#include "platform/render/GpuDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/render/FrameDamage.h"

namespace render {

GpuDevice::GpuDevice(std::unique_ptr<GpuContext> context)
    : context_(std::move(context)),
      recorder_([this] { Submit(); }),
      resources_({
          [this](unsigned texture) {
              if (recorder_.BatchTexture() == texture) recorder_.Flush();
              Submit();
          },
          [this](GpuTarget& target) {
              Flush();
              Submit();
              recorder_.Unbind(&target);
          },
          [this] { return recorder_.Bound() ? recorder_.Bound()->framebuffer : 0u; },
      }) {
    if (!context_) {
        error_ = "gpu: no context";
        return;
    }
    // The context moves to the render thread for good.
    context_->Release();
    thread_ = std::make_unique<RenderThread>(
        [this] {
            contextCurrent_ = context_->MakeCurrent();
            if (contextCurrent_) Build();
        },
        [this] { context_->ReleaseThread(); });
    if (!contextCurrent_) error_ = "gpu: no context";
    recorder_.SetUntextured(backend_.White());
    resources_.RunOn(thread_.get(), contextCurrent_);
}

GpuDevice::~GpuDevice() {
    if (!thread_) return;
    if (contextCurrent_) {
        thread_->Call([this] {
            resources_.Release();
            backend_.Release();
        });
    }
    // Released on the thread before the context goes.
    thread_.reset();
}

GpuDevice* GpuDevice::Headless(std::string* error) {
    // Made once and kept to the end of the process: tearing EGL down at exit unloads the driver
    // while its allocations are still held.
    static std::string failure;
    static GpuDevice* device = [] {
        std::string why;
        auto context = GpuContext::Surfaceless(&why);
        if (!context) {
            failure = why;
            return static_cast<GpuDevice*>(nullptr);
        }
        auto* made = new GpuDevice(std::move(context));
        if (!made->Ready()) {
            failure = made->Error();
            delete made;
            return static_cast<GpuDevice*>(nullptr);
        }
        return made;
    }();
    if (!device && error) *error = failure;
    return device;
}

bool GpuDevice::Build() {
    const bool built = backend_.Build(error_);
    program_ = backend_.PlainProgram();
    linked_[0] = program_ ? 1 : -1;
    return built;
}

GpuTarget& GpuDevice::TargetFor(const Texture* image, int width, int height, std::weak_ptr<const Texture> owner) {
    return resources_.TargetFor(image, width, height, std::move(owner));
}

GpuTarget* GpuDevice::FindTarget(const Texture* image) { return resources_.FindTarget(image); }

void GpuDevice::ReleaseTarget(const Texture* image) { resources_.ReleaseTarget(image); }

void GpuDevice::Bind(GpuTarget& target) { recorder_.Bind(target); }

void GpuDevice::SetScissor(int x0, int y0, int x1, int y1) { recorder_.SetScissor(x0, y0, x1, y1); }

void GpuDevice::SetEffect(const PaintEffect& effect) {
    // The same effect still needs a new batch when one of its textures' pixels changed.
    auto stale = [&](const Texture* t) { return t && resources_.UploadStale(*t); };
    if (!recorder_.EffectChanged(effect) && !stale(effect.order) && !stale(effect.under) && !stale(effect.underMask))
        return;
    recorder_.Flush();
    // The effect's textures are uploaded now, so the batch's own texture is not touched mid-batch.
    const TextureRef order = effect.order ? TextureFor(*effect.order) : TextureRef{};
    const TextureRef under = effect.under ? TextureFor(*effect.under) : TextureRef{};
    const TextureRef underMask = effect.underMask ? TextureFor(*effect.underMask) : TextureRef{};
    recorder_.SetEffect(effect, order, under, underMask);
}

void GpuDevice::SetStencil(int level, StencilOp op) { recorder_.SetStencil(level, op); }

void GpuDevice::Clear(const PaintColor& c) { recorder_.Clear(c); }

GpuDevice::TextureRef GpuDevice::TextureFor(const Texture& image, bool mayPack) {
    return resources_.TextureFor(image, mayPack);
}

void GpuDevice::Triangles(const GpuVertex* vertices, size_t count, const TextureRef& texture) {
    recorder_.Triangles(vertices, count, texture);
}

void GpuDevice::Flush() { recorder_.Flush(); }

void GpuDevice::Submit() {
    const std::vector<GpuCommand>& commands = recorder_.Commands();
    if (commands.empty()) return;
    if (recorder_.Framing()) frameRan_ = true;
    // Drawn outside a frame's damage: the window is shown whole next time.
    lastChangedInPart_ = false;
    // Drawn outside a frame's end: a target the last frame drew may change under it.
    for (const GpuCommand& c : commands) {
        if (!lastValid_) break;
        for (const GpuCommand& l : last_->commands)
            if (l.framebuffer == c.framebuffer) {
                lastValid_ = false;
                break;
            }
    }
    Dispatch(recorder_.Take(), nullptr);
}

void GpuDevice::Finish() {
    if (contextCurrent_) thread_->Call([] { glFinish(); });
}

bool GpuDevice::Linked(int variant) {
    if (linked_[variant] == 0) {
        bool made = false;
        thread_->Call([&] { made = backend_.Link(variant, error_); });
        linked_[variant] = made ? 1 : -1;
    }
    return linked_[variant] > 0;
}

void GpuDevice::Count(const GpuCommand& c) {
    stats_.drawCalls++;
    stats_.vertices += static_cast<int64_t>(c.count);
    pixelsShaded_ += c.pixels;
}

void GpuDevice::Dispatch(const std::shared_ptr<const GpuFrame>& frame, const std::vector<GpuDamage>* damage) {
    if (frame->commands.empty() || !contextCurrent_) return;
    // Every draw counts, drawn or held by the targets already, unless its program cannot be made.
    for (const GpuCommand& c : frame->commands) {
        if (c.clear) continue;
        int box[4];
        if (!DrawBox(c, damage, box) || Linked(VariantOf(c))) Count(c);
    }
    std::optional<std::vector<GpuDamage>> within;
    if (damage) within = *damage;
    thread_->Post(
        [this, frame, within = std::move(within)] { backend_.Run(*frame, within ? &*within : nullptr, error_); });
}

void GpuDevice::ReadBack(GpuTarget& target, Texture& out) {
    Flush();
    Submit();
    resources_.ReadBack(target, out);
}

void GpuDevice::Upload(GpuTarget& target, const Texture& image) {
    if (image.Width() != target.width || image.Height() != target.height) return;
    Flush();
    Submit();
    lastChangedInPart_ = false;
    resources_.Upload(target, image);
}

void GpuDevice::Present(GpuTarget& target, bool whole) {
    Flush();
    Submit();
    int dw = 0, dh = 0;
    context_->DrawableSize(dw, dh);
    if (dw <= 0 || dh <= 0 || !contextCurrent_) return;
    GlBackend::Show show;
    show.from = target.framebuffer;
    show.rebind = recorder_.Bound() ? recorder_.Bound()->framebuffer : 0;
    show.width = dw;
    show.height = dh;
    if (context_->ShowsParts() && dw == target.width && dh == target.height) {
        // The window's buffer keeps what was copied into it: copy and show only the change.
        int box[4] = {0, 0, dw, dh};
        // Now and then whole: a covered part of the window may have lost its pixels.
        constexpr int kPartsBetweenWholes = 30;
        if (shownHeld_ && !whole && lastChangedInPart_ && partsShown_ < kPartsBetweenWholes) {
            ++partsShown_;
            if (const GpuDamage* d = DamageOf(lastDamage_, target.framebuffer); !d) {
                std::fill(std::begin(box), std::end(box), 0);
            } else if (!d->whole) {
                std::copy(std::begin(d->box), std::end(d->box), box);
            }
        } else {
            partsShown_ = 0;
        }
        std::copy(std::begin(box), std::end(box), show.box);
        show.part = true;
        shownHeld_ = true;
    } else {
        show.box[2] = target.width;
        show.box[3] = target.height;
        shownHeld_ = false;
    }
    thread_->Post([this, show] { backend_.Present(show, *context_); });
}

void GpuDevice::BeginFrame() {
    Flush();
    Submit();
    recorder_.BeginFrame();
    frameRan_ = false;
}

bool GpuDevice::EndFrame(bool mayRepeat) {
    Flush();
    bool drawn = true;
    if (recorder_.Framing()) {
        const bool clearsAll = recorder_.ClearsAll();
        const uint64_t hash = recorder_.Fingerprint();
        const bool repeat = haveLastFrame_ && hash == lastFrameHash_ && clearsAll && !frameRan_;
        lastFrameHash_ = hash;
        haveLastFrame_ = clearsAll;
        recorder_.EndFrame();
        if (mayRepeat && repeat) {
            // The targets already hold these pixels; what was recorded counts as drawn.
            for (const GpuCommand& c : recorder_.Commands())
                if (!c.clear) Count(c);
            drawn = false;
            lastDamage_.clear();
            lastChangedInPart_ = true;
            // The targets hold this frame: it is the one later frames are matched against.
            last_ = recorder_.Take();
            lastValid_ = true;
        } else {
            // A frame that clears what it draws into, run after one the targets still hold, is
            // drawn again only where the two differ.
            std::vector<GpuDamage> damage;
            const bool partial = lastValid_ && !frameRan_ && clearsAll &&
                                 FindDamage(*last_, recorder_.Commands(), recorder_.Vertices(), damage);
            // One frame at a time on the render thread: the one before is done first.
            if (contextCurrent_) thread_->Wait();
            std::shared_ptr<const GpuFrame> frame = recorder_.Take();
            Dispatch(frame, partial ? &damage : nullptr);
            lastDamage_ = std::move(damage);
            lastChangedInPart_ = partial;
            lastValid_ = !frameRan_ && clearsAll;
            if (lastValid_) last_ = std::move(frame);
        }
        recorder_.Drop();
    }
    Submit();
    resources_.EndFrame([this](GpuTarget& target) { recorder_.Unbind(&target); });
    return drawn;
}

FrameStats GpuDevice::TakeStats() {
    FrameStats s = stats_;
    s.pixelsShaded = std::llround(pixelsShaded_);
    stats_ = {};
    pixelsShaded_ = 0;
    return s;
}

}  // namespace render
