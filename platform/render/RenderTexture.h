#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace render {

// An off-screen target a camera draws into and raw images show.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 16, std::string name = {});

    int Width() const { return texture_->Width(); }
    int Height() const { return texture_->Height(); }
    int DepthBits() const { return depthBits_; }
    int AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples) { antiAliasing_ = samples < 1 ? 1 : samples; }
    bool Bilinear() const { return bilinear_; }
    void SetBilinear(bool on) { bilinear_ = on; }
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // The pixels as last drawn; reading them first draws a frame that is owed (see
    // RenderSystem: headless frames are drawn only when something reads them).
    Texture& Pixels() {
        Settle();
        return *texture_;
    }
    const Texture& Pixels() const {
        Settle();
        return *texture_;
    }
    // The pixels without settling an owed frame: for the renderer that draws them.
    Texture& Target() { return *texture_; }
    // Called before the pixels are read; the render system sets it while it owes a frame.
    void SetBeforeRead(std::function<void()> hook) { beforeRead_ = std::move(hook); }
    // Shared with raw images and materials that show it.
    std::shared_ptr<const Texture> Shared() const { return texture_; }

private:
    void Settle() const {
        if (beforeRead_) beforeRead_();
    }

    std::shared_ptr<Texture> texture_;
    std::function<void()> beforeRead_;
    int depthBits_;
    int antiAliasing_ = 1;
    bool bilinear_ = true;
    std::string name_;
};

}  // namespace render
