#pragma once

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

    Texture& Pixels() { return *texture_; }
    const Texture& Pixels() const { return *texture_; }
    // Shared with raw images and materials that show it.
    std::shared_ptr<const Texture> Shared() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
    int depthBits_;
    int antiAliasing_ = 1;
    bool bilinear_ = true;
    std::string name_;
};

}  // namespace render
