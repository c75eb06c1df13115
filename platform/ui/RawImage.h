#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace ui {

// A texture (often a camera's render texture) stretched over its rect. A material's "_MainTex"
// replaces the texture, its "_TintColor" multiplies the colour and its "_StaticIntensity" lays
// grey noise of that strength over the picture.
class RawImage : public Graphic {
public:
    std::shared_ptr<const render::Texture> texture;
    render::UvRect uvRect;

    void SetTexture(const std::shared_ptr<render::RenderTexture>& rt) { texture = rt ? rt->Shared() : nullptr; }
    void Draw(UIDrawContext& ctx) override;

private:
    uint32_t noiseSeed_ = 1;
};

}  // namespace ui
