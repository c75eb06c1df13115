/*
 * Turns template paths into prefabs, with one private loader behind every lookup. Exists does a
 * complete load instead of a mere name check, so a path it accepts has already produced an asset.
 */
#include "fishing/FishingPrefab.h"

#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/data/DataFishingItem.h"
#include "core/assets/PrefabAsset.h"
#include "platform/engine/Engine.h"

namespace {
std::shared_ptr<PrefabAsset> Load(const std::string& path) {
    auto* e = engine::Engine::CurrentOrNull();
    // An unregistered path ends here as null, before the asset manager is asked for it.
    if (!e || !e->HasTemplate(path)) return nullptr;
    auto* assets = AssetManager::Instance();
    return assets ? assets->GetAsset<PrefabAsset>(path) : nullptr;
}
}  // namespace

bool FishingPrefab::Exists(const std::string& path) { return Load(path) != nullptr; }

engine::GameObject* FishingPrefab::Instantiate(const std::string& path, engine::Transform* parent) {
    auto prefab = Load(path);
    return prefab ? prefab->Instantiate(parent) : nullptr;
}

std::optional<std::string> FishingPrefab::FishBodyPath(const DataFishingItem& fish) {
    // A body type that formats as "Medium" gives "Prefabs/Fishes/BodyTypes/Medium"; one that
    // formats as "Large" tries the same path twice before giving up.
    std::string path = StringFormat("Prefabs/Fishes/BodyTypes/{0}", fish.bodyType);
    if (Exists(path)) return path;
    Logger::Error("Fail to load fish {0}. Trying to load default fish.", fish.internalName);
    path = "Prefabs/Fishes/BodyTypes/Large";
    if (Exists(path)) return path;
    Logger::Error("Fail to load default Large");
    return std::nullopt;
}
