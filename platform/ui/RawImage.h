#pragma once

#include <memory>

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace ui {

// A texture (often a camera's render texture) stretched over its rect. A material's "_MainTex"
// replaces the texture and its "_TintColor" multiplies the colour.
class RawImage : public Graphic {
public:
    std::shared_ptr<const render::Texture> texture;
    render::UvRect uvRect;

    void SetTexture(const std::shared_ptr<render::RenderTexture>& rt) { texture = rt ? rt->Shared() : nullptr; }
    void Draw(UIDrawContext& ctx) override;
};

}  // namespace ui
