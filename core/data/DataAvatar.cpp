/*
 * Fetches an avatar's sprite by a path built from internalName; nullptr when there is no asset
 * manager.
 */
#include "core/data/DataAvatar.h"

#include "core/CompositeFormat.h"
#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"

std::shared_ptr<render::Sprite> DataAvatar::Sprite() const {
    AssetManager* assets = AssetManager::Instance();
    return assets ? assets->GetAsset<render::Sprite>(StringFormat("Textures/Avatar/{0}", internalName)) : nullptr;
}
