/*
 * Keeps the GL textures and framebuffers that stand for CPU images, looked up by the image's
 * address. The bookkeeping changes on the caller's thread while the GL calls go to the render
 * thread: posted when they carry copies of what they need, called and waited for when they fill in
 * or read the caller's own variables. A texture to draw with comes from the image's target if it
 * has one, then from an atlas page, then from an upload of its own. Hooks let the device run
 * recorded draws before pixels they depend on change or go. Targets, atlas places and uploads take
 * their generations from one counter, so changed pixels make a recorded command differ from an
 * earlier one.
 */
#include "platform/render/GpuResources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace render {

namespace {

// Rounds to nearest by adding half the divisor: c 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// A colour above its alpha would pass 255, hence the clamp; alpha 0 holds no colour to recover.
uint8_t Unpremultiply(uint8_t c, uint8_t a) {
    if (a == 0) return 0;
    if (a == 255) return c;
    unsigned v = (static_cast<unsigned>(c) * 255u + a / 2u) / a;
    return static_cast<uint8_t>(std::min(v, 255u));
}

// Adding 127 rounds to nearest: 128 at alpha 128 gives 16511 / 255 = 64, which Unpremultiply turns
// back into 128. Low alpha loses colour: 100 at alpha 1 becomes 0.
uint8_t Premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((static_cast<unsigned>(c) * a + 127u) / 255u); }

// Runs on the render thread, where the context is current. Names still 0 were not made and are
// skipped.
void DeleteNow(const GpuTarget& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
    if (t.color) glDeleteTextures(1, &t.color);
}

}  // namespace

void GpuResources::RunOn(RenderThread* thread, bool live) {
    thread_ = thread;
    live_ = live;
    atlas_.RunOn(thread);
}

// The device calls this on the render thread, so the objects are deleted directly instead of being
// posted.
void GpuResources::Release() {
    for (auto& [image, t] : targets_) {
        DeleteNow(t.target);
        t.target = {};
    }
    for (auto& [image, u] : uploads_) glDeleteTextures(1, &u.id);
    atlas_.Release();
}

GpuTarget& GpuResources::TargetFor(const Texture* image, int width, int height, std::weak_ptr<const Texture> owner) {
    Target& t = targets_[image];
    // A call without a live owner keeps the one given earlier. The flag tells a target whose image
    // was freed from one that had no owner, since an empty weak_ptr counts as expired too.
    if (!owner.expired()) {
        t.owner = std::move(owner);
        t.owned = true;
    }
    // Clamped before the comparison, so a 0 x 0 request makes a 1 x 1 target and finds it again
    // next time.
    width = std::clamp(width, 1, Texture::kMaxSide);
    height = std::clamp(height, 1, Texture::kMaxSide);
    if (t.target.framebuffer && t.target.width == width && t.target.height == height) return t.target;
    // Draws recorded against the old framebuffer run and the target is unbound while its names are
    // still valid; DeleteTarget then zeroes them.
    hooks_.beforeRemake(t.target);
    DeleteTarget(t.target);
    GpuTarget& g = t.target;
    g.width = width;
    g.height = height;
    g.generation = ++generations_;
    // Read after the hook has unbound this target, so a deleted framebuffer is not bound again
    // below.
    const unsigned rebind = hooks_.boundFramebuffer();
    thread_->Call([&] {
        glGenTextures(1, &g.color);
        glBindTexture(GL_TEXTURE_2D, g.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, and GL's default minifying filter wants mipmaps: without this the
        // texture would be incomplete and not sample its pixels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &g.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, g.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glGenFramebuffers(1, &g.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.stencil);
        // The scissor box limits glClear too; with the test off, the whole new target starts
        // transparent and at mask level 0.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        if (rebind) glBindFramebuffer(GL_FRAMEBUFFER, rebind);
    });
    return g;
}

GpuTarget* GpuResources::FindTarget(const Texture* image) {
    auto it = targets_.find(image);
    return it == targets_.end() ? nullptr : &it->second.target;
}

void GpuResources::ReleaseTarget(const Texture* image) {
    auto it = targets_.find(image);
    if (it == targets_.end()) return;
    hooks_.beforeRemake(it->second.target);
    DeleteTarget(it->second.target);
    targets_.erase(it);
}

void GpuResources::DeleteTarget(GpuTarget& t) {
    // The names are copied because the target is zeroed at once and its map entry may be erased
    // before the render thread gets here. Posting keeps the deletion behind draws already handed
    // over.
    if (live_ && (t.framebuffer || t.stencil || t.color)) thread_->Post([gone = t] { DeleteNow(gone); });
    t = {};
}

// Uses the same test as TextureFor for separate uploads, without uploading. An image with a target
// is not stale, since draws take the target's texture; one not uploaded yet is.
bool GpuResources::UploadStale(const Texture& image) const {
    if (targets_.count(&image)) return false;
    auto it = uploads_.find(&image);
    return it == uploads_.end() || it->second.version != image.Version() || it->second.width != image.Width() ||
           it->second.height != image.Height();
}

GpuTextureRef GpuResources::TextureFor(const Texture& image, bool mayPack) {
    if (GpuTarget* t = FindTarget(&image)) return {t->color, true, false, t->opaque, t->generation, {}};
    if (mayPack && atlasing_) {
        // Texels that recorded draws may sample are about to change: run them first.
        auto place = atlas_.Find(image, frame_, generations_, hooks_.beforeOverwrite);
        if (place)
            return {
                place->page, false, true, place->opaque, place->generation, {place->x, place->y, place->w, place->h}};
    }
    Uploaded& u = uploads_[&image];
    // Marked on reuse as well, which keeps a texture still drawn with from ageing out in EndFrame.
    u.lastUsed = frame_;
    if (u.id && u.version == image.Version() && u.width == image.Width() && u.height == image.Height())
        return {u.id, false, true, u.opaque, u.generation, {}};
    // A texture recorded draws may sample is about to change: run them first.
    if (u.id) hooks_.beforeOverwrite(u.id);
    if (!u.id) {
        // Waits, because the name is needed for the work posted below and for the returned
        // reference.
        thread_->Call([&] {
            glGenTextures(1, &u.id);
            glBindTexture(GL_TEXTURE_2D, u.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        });
    }
    if (image.Compressed() != CompressedFormat::None) return UploadCompressed(image, u);
    // The pixels are copied: the image may change before the upload runs.
    thread_->Post([id = u.id, w = image.Width(), h = image.Height(), pixels = image.Pixels(),
                   same = u.width == image.Width() && u.height == image.Height() && !u.compressed] {
        glBindTexture(GL_TEXTURE_2D, id);
        // Storage is reused only for the same size and an uncompressed texture; ETC2 storage
        // cannot take RGBA texels, so it is specified anew.
        if (same)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    });
    // Set after the capture above has compared the old size with the new one.
    u.version = image.Version();
    u.width = image.Width();
    u.height = image.Height();
    u.compressed = false;
    u.opaque = std::all_of(image.Pixels().begin(), image.Pixels().end(), [](const Pixel& p) { return p.a == 255; });
    u.generation = ++generations_;
    return {u.id, false, true, u.opaque, u.generation, {}};
}

GpuTextureRef GpuResources::UploadCompressed(const Texture& image, Uploaded& u) {
    // Given to the GPU as it is: ES 3.0 decodes ETC2 when sampling.
    GLenum error = GL_NO_ERROR;
    thread_->Call([&] {
        const auto& data = image.CompressedData();
        glBindTexture(GL_TEXTURE_2D, u.id);
        // Clears errors left by earlier calls, so the one read below belongs to this upload.
        // Bounded, as a lost context may go on reporting errors.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {}
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA8_ETC2_EAC, image.Width(), image.Height(), 0,
                               static_cast<GLsizei>(data.size()), data.data());
        error = glGetError();
        // Shown as its (transparent) CPU pixels instead.
        if (error != GL_NO_ERROR)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         image.Pixels().data());
    });
    if (error != GL_NO_ERROR)
        engine::Log::Warning("gpu: the driver refuses a " + std::to_string(image.Width()) + "x" +
                             std::to_string(image.Height()) + " ETC2 texture (error " + std::to_string(error) + ")");
    // Recorded even after a refusal, so the upload is not tried again until the image changes.
    u.version = image.Version();
    u.width = image.Width();
    u.height = image.Height();
    // The alpha inside the blocks is not examined, so the texture is not claimed to be opaque.
    u.opaque = false;
    u.compressed = true;
    u.generation = ++generations_;
    return {u.id, false, true, false, u.generation, {}};
}

// The device runs its recorded draws first, so the pixels read include them. Without a live
// context the zeroed buffer gives a transparent image.
void GpuResources::ReadBack(const GpuTarget& target, Texture& out) {
    const int w = target.width, h = target.height;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    if (live_) {
        const unsigned rebind = hooks_.boundFramebuffer();
        thread_->Call([&] {
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
            if (rebind) glBindFramebuffer(GL_FRAMEBUFFER, rebind);
        });
    }
    if (out.Width() != w || out.Height() != h) out.Resize(w, h);
    std::vector<Pixel>& pixels = out.Pixels();
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = raw.data() + static_cast<size_t>(y) * w * 4;
        // GL's first row is the bottom one: with h = 4, row 0 read goes to image row 3.
        Pixel* dst = pixels.data() + static_cast<size_t>(h - 1 - y) * w;
        for (int x = 0; x < w; ++x, src += 4) {
            const uint8_t a = src[3];
            dst[x] = {Unpremultiply(src[0], a), Unpremultiply(src[1], a), Unpremultiply(src[2], a), a};
        }
    }
}

// The image must have the target's size, which the device checks beforehand; rows and columns are
// read by the target's dimensions.
void GpuResources::Upload(GpuTarget& target, const Texture& image) {
    target.generation = ++generations_;
    // Stays false even for an opaque image, as its alphas are not checked here.
    target.opaque = false;
    const int w = target.width, h = target.height;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const Pixel* src = image.Row(h - 1 - y);
        uint8_t* dst = raw.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, dst += 4) {
            const Pixel p = src[x];
            dst[0] = Premultiply(p.r, p.a);
            dst[1] = Premultiply(p.g, p.a);
            dst[2] = Premultiply(p.b, p.a);
            dst[3] = p.a;
        }
    }
    if (live_)
        thread_->Post([color = target.color, w, h, raw = std::move(raw)] {
            glBindTexture(GL_TEXTURE_2D, color);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        });
}

void GpuResources::EndFrame(const std::function<void(GpuTarget&)>& forget) {
    ++frame_;
    constexpr int64_t kUnusedFrames = 600;
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // An upload last used at frame 100 is kept at frame 700 and deleted at 701.
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            if (live_ && it->second.id) thread_->Post([id = it->second.id] { glDeleteTextures(1, &id); });
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
    atlas_.Sweep(frame_, kUnusedFrames);
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owned && it->second.owner.expired()) {
            // The recorder lets go of the target before its names are zeroed and its entry erased.
            // The device has submitted its recorded draws by then, so none still wait for this
            // framebuffer.
            forget(it->second.target);
            DeleteTarget(it->second.target);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
