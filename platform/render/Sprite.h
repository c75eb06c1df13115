#pragma once

#include <memory>
#include <string>

#include "platform/engine/Rect.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Texture.h"

namespace render {

// A region of a texture with a pivot and a pixels-per-unit scale.
class Sprite {
public:
    // rect in texture pixels (y up from the bottom); pivot normalised in the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, engine::Rect rect,
                                          engine::Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          std::string name = {});
    // The whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture, std::string name = {});
    // An image file under the resource root by resource path ("Textures/Avatar/Cap"); nullptr
    // when missing or unreadable, with the reason in *error.
    static std::shared_ptr<Sprite> LoadResource(const engine::Resources& resources, const std::string& path,
                                                std::string* error = nullptr);

    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    const engine::Rect& TextureRect() const { return rect_; }
    const engine::Vector2& Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& Name() const { return name_; }
    // Size in world units.
    engine::Vector2 Bounds() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rect as normalised texture coordinates.
    struct Uv {
        float x, y, w, h;
    };
    Uv UvRect() const;
    // Alpha (0..1) at normalised coordinates inside the sprite rect.
    float AlphaAt(float s, float t) const;

private:
    std::shared_ptr<const Texture> texture_;
    engine::Rect rect_;
    engine::Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    std::string name_;
};

}  // namespace render
