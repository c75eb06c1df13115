/*
 * Asks the shape function once per pixel and inks only where it holds, leaving other pixels as the
 * new texture has them.
 */
#include "minigames/pieces/ShapeSprite.h"

namespace ShapeSprite {

std::shared_ptr<render::Sprite> Make(const std::string& name, int side, render::Pixel ink,
                                     const std::function<bool(float, float)>& inside) {
    auto tex = std::make_shared<render::Texture>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The half samples pixel centres: with a side of 4, x runs from -0.75 to 0.75.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(side) * 2 - 1;
            // Flipped, so row 0 gets the highest v.
            const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(side) * 2;
            if (inside(u, v)) tex->Set(x, y, ink);
        }
    return render::Sprite::FromTexture(tex, name);
}

}  // namespace ShapeSprite
