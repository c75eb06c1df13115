/*
 * Builds sprites from a region of a texture and answers coordinate and alpha queries about that
 * region. LoadResource decodes a file and passes the texture to FromTexture, which asks Create for
 * a sprite covering all of it. Create brings the region inside the texture and fills in the fields
 * the queries rely on.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <filesystem>

#include "platform/render/ImageFile.h"

namespace render {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, engine::Rect rect, engine::Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
    if (!texture || texture->Empty()) return nullptr;
    auto s = std::make_shared<Sprite>();
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // The corner is clamped first because the room left for the size depends on it: on a texture
    // 100 wide, x 80 with width 50 ends up with width 20.
    rect.x = std::clamp(rect.x, 0.0f, w);
    rect.y = std::clamp(rect.y, 0.0f, h);
    rect.width = std::clamp(rect.width, 0.0f, w - rect.x);
    rect.height = std::clamp(rect.height, 0.0f, h - rect.y);
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero, negative and NaN scales become 100, since Bounds divides by this value.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->name_ = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, std::string name) {
    if (!texture) return nullptr;
    // The size must be read before the next statement moves the texture pointer away.
    engine::Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, 100.0f, std::move(name));
}

std::shared_ptr<Sprite> Sprite::LoadResource(const engine::Resources& resources, const std::string& path,
                                             std::string* error) {
    auto bytes = resources.LoadBytes(path);
    if (!bytes) {
        if (error) *error = "sprite: " + bytes.Error();
        return nullptr;
    }
    std::string why;
    auto tex = ImageFile::Decode(bytes.Value().data(), bytes.Value().size(), &why);
    if (!tex) {
        if (error) *error = "sprite \"" + path + "\": " + why;
        return nullptr;
    }
    // The name is the last path part without its extension, so "Textures/Avatar/Cap" is named
    // "Cap".
    return FromTexture(std::make_shared<const Texture>(std::move(*tex)), std::filesystem::path(path).stem().string());
}

Sprite::Uv Sprite::UvRect() const {
    // Needs the texture that Create sets; there is no null check here, unlike in AlphaAt.
    const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

float Sprite::AlphaAt(float s, float t) const {
    // Without pixels to read, the sprite counts as fully opaque.
    if (!texture_ || texture_->Empty()) return 1.0f;
    int x = static_cast<int>(rect_.x + std::clamp(s, 0.0f, 1.0f) * rect_.width);
    int y = static_cast<int>(rect_.y + std::clamp(t, 0.0f, 1.0f) * rect_.height);
    // At s = 1 the index is the region's right edge, which can lie one past the last texel: a
    // region 64 wide on a texture of that width gives 64, brought back to 63.
    x = std::clamp(x, 0, texture_->Width() - 1);
    y = std::clamp(y, 0, texture_->Height() - 1);
    return texture_->AtScreen(x, y).a / 255.0f;
}

}  // namespace render
