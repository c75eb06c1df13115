/*
 * Takes effect objects from PoolManager, names and places them, and arranges their return. Each
 * create method gives nullptr when no pool manager or object is available. With a duration,
 * TimeManager triggers the release; without one, the object stays out until other code releases
 * it.
 */
#include "core/pools/EffectManager.h"

#include "core/TimeManager.h"
#include "core/pools/PoolManager.h"

engine::GameObject* EffectManager::CreateAtPosition(const std::string& name, const engine::Transform& transform,
                                                    std::optional<float> duration) {
    return CreateAtPosition(name, transform.Position(), duration);
}

engine::GameObject* EffectManager::CreateAtPosition(const std::string& name, engine::Vector3 position,
                                                    std::optional<float> duration) {
    PoolManager* pools = PoolManager::Instance();
    // The manager's own transform is the parent, so world effects are grouped under it.
    engine::GameObject* object = pools ? pools->GetObject(name, &GetTransform()) : nullptr;
    if (!object) return nullptr;
    object->SetName("EffectInWorld<" + name + ">");
    // Set after GetObject, which parents the object and keeps its old local placement.
    object->GetTransform().SetPosition(position);
    ReleaseAfter(object, duration);
    return object;
}

engine::GameObject* EffectManager::CreateAndParentTo(const std::string& name, engine::Transform* parent,
                                                     std::optional<float> duration) {
    PoolManager* pools = PoolManager::Instance();
    engine::GameObject* object = pools ? pools->GetObject(name, parent) : nullptr;
    if (!object) return nullptr;
    object->SetName("EffectInParent<" + name + ">");
    ReleaseAfter(object, duration);
    return object;
}

void EffectManager::ReleaseAfter(engine::GameObject* object, std::optional<float> duration) {
    if (!duration) return;
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    // A Ref is captured instead of the raw pointer because the object may be destroyed before the
    // delay ends; ReleaseObject then finds it empty and only logs a warning.
    engine::Ref<engine::GameObject> ref(object);
    time->Delay(
        [ref] {
            if (PoolManager* pools = PoolManager::Instance()) pools->ReleaseObject(ref);
        },
        *duration);
}
