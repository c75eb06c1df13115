/*
 * Loads a sprite and assigns it only on success; false tells the caller that the old picture is
 * still there.
 */
#include "meta/ShopPicture.h"

#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"

namespace shoppicture {

bool Show(ui::Image* image, const std::string& path) {
    if (!image) return false;
    AssetManager* assets = AssetManager::Instance();
    auto sprite = assets ? assets->GetAsset<render::Sprite>(path) : nullptr;
    if (!sprite) return false;
    image->sprite = sprite;
    return true;
}

}  // namespace shoppicture
