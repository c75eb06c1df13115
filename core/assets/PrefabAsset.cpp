/*
 * Instantiates a template by path, checking the current engine's registry again on every call.
 */
#include "core/assets/PrefabAsset.h"

#include "platform/engine/Engine.h"

engine::GameObject* PrefabAsset::Instantiate(engine::Transform* parent) const {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e || !e->HasTemplate(path_)) return nullptr;
    return e->Instantiate(path_, parent);
}
