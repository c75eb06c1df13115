#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/render/GpuFrame.h"
#include "platform/render/RenderThread.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"

namespace render {

// The device's GL objects standing for CPU images: textures uploaded once per content version
// (on their own or packed into atlas pages) and framebuffer targets; freed when unused for a
// while or when their image goes. The GL work runs on the render thread, in order with the
// device's.
class GpuResources {
public:
    struct Hooks {
        // Runs the recorded draws that may sample the texture before its texels change.
        std::function<void(unsigned texture)> beforeOverwrite;
        // Runs the recorded draws and lets go of the target before it is remade or deleted.
        std::function<void(GpuTarget& target)> beforeRemake;
        // The framebuffer the recorder draws into, bound again after GL work binds another.
        std::function<unsigned()> boundFramebuffer;
    };

    explicit GpuResources(Hooks hooks) : hooks_(std::move(hooks)) {}
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Where the GL work runs; `live`: the context is current there.
    void RunOn(RenderThread* thread, bool live);
    // Frees every GL object (on the render thread).
    void Release();

    GpuTarget& TargetFor(const Texture* image, int width, int height, std::weak_ptr<const Texture> owner);
    GpuTarget* FindTarget(const Texture* image);
    void ReleaseTarget(const Texture* image);

    GpuTextureRef TextureFor(const Texture& image, bool mayPack);
    // The image has no upload, or one older than its pixels.
    bool UploadStale(const Texture& image) const;
    void SetAtlasing(bool on) { atlasing_ = on; }
    const TextureAtlas& Atlas() const { return atlas_; }

    // Writes the target's pixels into the image (straight alpha, row 0 at the top).
    void ReadBack(const GpuTarget& target, Texture& out);
    // Replaces the target's pixels by the image's (same size).
    void Upload(GpuTarget& target, const Texture& image);

    // Ends a frame: frees uploads nobody drew with for a while and targets whose image is gone
    // (`forget` runs for each such target first).
    void EndFrame(const std::function<void(GpuTarget&)>& forget);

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

    void DeleteTarget(GpuTarget& t);
    GpuTextureRef UploadCompressed(const Texture& image, Uploaded& u);

    Hooks hooks_;
    RenderThread* thread_ = nullptr;
    bool live_ = false;
    TextureAtlas atlas_;
    bool atlasing_ = true;
    std::unordered_map<const Texture*, Uploaded> uploads_;
    std::unordered_map<const Texture*, Target> targets_;
    uint64_t generations_ = 0;
    int64_t frame_ = 0;
};

}  // namespace render
