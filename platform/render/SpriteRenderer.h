#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace render {

// A sprite in the object's local XY plane, around the sprite's pivot. Without a sprite a solid
// rectangle of `size` world units stands in. Of the merged shader values it honours "_MainTex"
// (replaces the sprite's texture), "_Fade" (alpha), "_DisplacementX"/"_DisplacementY" (shift in
// sprite sizes), "_HighlightValue" (lightens), and "_BorderThickness" (world units) with
// "_BorderIntensity" and "_BorderColor" (a rim around the sprite).
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    engine::Color color = engine::Color::White();
    bool flipX = false;
    bool flipY = false;
    // Size in world units when there is no sprite.
    engine::Vector2 size{1, 1};

    void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) override;

private:
    // The shader values it reads, looked up once per change of the material or block.
    struct Values {
        bool hasFade = false;
        float fade = 0, displacementX = 0, displacementY = 0, border = 0, borderIntensity = 0, highlight = 0;
        engine::Color borderColor;
        const Texture* mainTex = nullptr;  // held by the material or block while the stamp stays
    };
    const Values& CurrentValues() const;

    mutable uint64_t valuesStamp_ = 0;
    mutable Values values_;
};

}  // namespace render
