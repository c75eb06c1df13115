/*
 * Fetches the arrow sprite from the asset manager, if there is one, and puts it on an image.
 */
#include "fishing/FishingArrow.h"

#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"

namespace fishingarrow {

void Show(ui::Image& image) {
    if (!Singleton<AssetManager>::HasInstance()) return;
    if (auto sprite = AssetManager::Instance()->GetAsset<render::Sprite>(kPicture)) {
        image.sprite = std::move(sprite);
        // A white tint leaves the picture's own colours unchanged.
        image.color = engine::Color::White();
    }
}

}  // namespace fishingarrow
