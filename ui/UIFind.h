#pragma once
// First component of type T in the loaded scenes (in load order, the kept-across-loads scene not
// counted), root objects in order, each root's subtree depth-first, inactive objects included.
#include "platform/engine/Engine.h"

template <class T>
T* FindInLoadedScenes() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    for (engine::Scene* scene : e->LoadedScenes()) {
        if (!scene->IsLoaded() || scene->IsPersistent()) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}
