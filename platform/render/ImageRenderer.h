#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace render {

// A textured quad centred on the object (a render texture shown in the world, a picture).
// The material's "_MainTex" replaces `texture` and "_TintColor" multiplies the colour.
class ImageRenderer : public Renderer {
public:
    std::shared_ptr<const Texture> texture;
    engine::Color color = engine::Color::White();
    engine::Vector2 size{1, 1};

    void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) override;
};

}  // namespace render
