/*
 * Finds a fish by id in the game data, builds its body prefab at the origin and gives it that
 * item's colour. The body made last is kept in currentFishRenderer, where the next call finds and
 * replaces it.
 */
#include "fishing/developer/TestFishRenderer.h"

#include <string>

#include "core/GameObjectExtensions.h"
#include "core/data/DataService.h"
#include "fishing/FishingPrefab.h"
#include "characters/LocalFishRenderer.h"
#include "fishing/LocalLakeFish.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void TestFishRenderer::SetRenderer(int32_t fishId) {
    auto* data = DataService::Instance();
    auto item = data ? data->GetFishingItemById(fishId) : nullptr;
    if (!item) return;
    const std::optional<std::string> path = FishingPrefab::FishBodyPath(*item);
    if (!path) return;
    // The old body is destroyed after the item and its prefab path are known, so an unknown id
    // leaves the current fish on show.
    if (auto* old = currentFishRenderer.Get()) engine::Destroy(old);
    engine::GameObject* made = FishingPrefab::Instantiate(*path, nullptr);
    if (!made) return;
    made->GetTransform().SetPosition({});
    made->GetTransform().SetRotation(engine::Quaternion::Identity());
    auto* fish = GameObjectExtensions::GetOrAddComponent<LocalLakeFish>(*made);
    fish->Init();
    fish->SetCaughtState();
    if (auto* r = fish->GetFishRenderer()) r->SetFishColor(item.get());
    fish->SetEnabled(false);
    currentFishRenderer = made;
}
