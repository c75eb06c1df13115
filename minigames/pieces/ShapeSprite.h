#pragma once
// Stand-in art: a square sprite of one colour where a shape function holds.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace ShapeSprite {

// `inside(u, v)` with u and v in [-1, 1] across the square, v up.
std::shared_ptr<render::Sprite> Make(const std::string& name, int side, render::Pixel ink,
                                     const std::function<bool(float, float)>& inside);

}  // namespace ShapeSprite
