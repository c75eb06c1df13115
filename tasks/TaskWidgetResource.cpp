/*
 * Makes task widgets from prefab assets looked up by path and takes them down again. Instantiate
 * goes through the asset manager, the prefab and the new object, and a null from any of these ends
 * in the same logged error.
 */
#include "tasks/TaskWidgetResource.h"

#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "platform/engine/GameObject.h"
#include "tasks/LocalTaskWidget.h"

namespace TaskWidgetResource {

std::string PathOf(const std::string& internalName) { return "Prefabs/Tasks/" + internalName; }

engine::GameObject* Instantiate(const std::string& internalName, LogTemplate missingError) {
    auto* assets = AssetManager::Instance();
    auto prefab = assets ? assets->GetAsset<PrefabAsset>(PathOf(internalName)) : nullptr;
    engine::GameObject* made = prefab ? prefab->Instantiate(nullptr) : nullptr;
    if (!made) Logger::Error(missingError);
    return made;
}

void Release(engine::Ref<LocalTaskWidget>& widget) {
    LocalTaskWidget* w = widget.Get();
    widget.Reset();
    if (!w) return;
    if (w->IsVisible()) w->Hide(false);
    // Held as a reference because the object may already be gone when the delay ends; then there
    // is nothing left to destroy.
    engine::Ref<engine::GameObject> object(&w->GetGameObject());
    auto destroy = [object] {
        if (auto* o = object.Get()) engine::Destroy(o);
    };
    if (auto* time = TimeManager::Instance())
        time->Delay(destroy, kDestroyDelay);
    else
        destroy();
}

}  // namespace TaskWidgetResource
