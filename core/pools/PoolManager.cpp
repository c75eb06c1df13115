/*
 * Hands out instances of prefabs and takes them back for reuse, with one stack per prefab path.
 * Preload opens a pool, GetObject pops a waiting object or makes a new one, and ReleaseObject
 * pushes it back. The PoolableObject component on each instance holds its path and whether it is
 * waiting, which is how a release finds the right stack and ignores repeats.
 */
#include "core/pools/PoolManager.h"

#include <algorithm>

#include "core/GameObjectExtensions.h"
#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/AssetResourceManager.h"
#include "core/assets/PrefabAsset.h"
#include "core/pools/PoolableObject.h"
#include "platform/engine/Engine.h"

engine::GameObject* PoolManager::Create(const std::string& prefabPath, engine::Transform* parent, bool pooled) {
    AssetManager* assets = AssetManager::Instance();
    auto prefab = assets ? assets->GetAsset<PrefabAsset>(prefabPath) : nullptr;
    engine::GameObject* object = prefab ? prefab->Instantiate(parent) : nullptr;
    if (!object) return nullptr;
    // The path stored here is the key ReleaseObject later uses to find the pool.
    auto* poolable = GameObjectExtensions::GetOrAddComponent<PoolableObject>(*object);
    poolable->SetIsPooled(pooled);
    poolable->SetPoolablePrefabPath(prefabPath);
    return object;
}

void PoolManager::Preload(const std::string& prefabPath, int quantity) {
    if (IsPoolableObject(prefabPath)) return;
    AssetResourceManager* registry = AssetResourceManager::Instance();
    if (!registry || !registry->HasPrefab(prefabPath)) {
        Logger::Error("Unable to add poolable prefab '{0}' because it doesn't exists...", prefabPath);
        return;
    }
    prefabsToPool.push_back(prefabPath);
    // The pool exists from here on, even with a quantity of 0 or a failed creation, so GetObject
    // can still try to create objects for the path.
    auto& stack = pooledObjects[prefabPath];
    for (int i = 0; i < quantity; ++i) {
        engine::GameObject* object = Create(prefabPath, &GetTransform(), true);
        if (!object) break;
        object->SetActive(false);
        stack.emplace_back(object);
    }
}

engine::GameObject* PoolManager::GetObject(const std::string& prefabPath, engine::Transform* createAtTransform) {
    // The first request for an unknown path opens its pool with one object, which the loop below
    // then hands out. An unknown prefab opens none, hence the check that follows.
    if (!IsPoolableObject(prefabPath)) Preload(prefabPath, 1);
    auto pool = pooledObjects.find(prefabPath);
    if (pool == pooledObjects.end()) {
        Logger::Error("No pool exists for '{0}', check if the path or object exits...", prefabPath);
        return nullptr;
    }
    auto& stack = pool->second;
    while (!stack.empty()) {
        engine::GameObject* object = stack.back().Get();
        stack.pop_back();
        if (!object) continue;  // destroyed while waiting
        object->SetActive(true);
        object->GetTransform().SetParent(createAtTransform, false);
        // Cleared so that ReleaseObject accepts the object again.
        if (auto* poolable = object->GetComponent<PoolableObject>()) poolable->SetIsPooled(false);
        return object;
    }
    // The pool has no upper limit. After Preload with 2, a third object taken without a release is
    // created here, and once all three are released the pool holds 3.
    return Create(prefabPath, createAtTransform, false);
}

void PoolManager::ReleaseObject(engine::Ref<engine::GameObject> pooledObject) {
    engine::GameObject* object = pooledObject.Get();
    if (!object) {
        Logger::Warning("Unable to release object back to pool because it no longer exists...");
        return;
    }
    auto* poolable = object->GetComponent<PoolableObject>();
    // Ignoring an object that is already waiting keeps it from entering the stack twice and being
    // handed to two users.
    if (!poolable || poolable->IsPooled()) return;
    auto pool = pooledObjects.find(poolable->GetPoolablePrefabPath());
    // Happens when the path was unloaded while the object was in use; the object is left as it is.
    if (pool == pooledObjects.end()) {
        Logger::Warning("Unable to release object back to pool because the pool longer exists...");
        return;
    }
    poolable->Reset();
    poolable->SetIsPooled(true);
    object->SetActive(false);
    object->GetTransform().SetParent(&GetTransform(), false);
    pool->second.emplace_back(object);
}

void PoolManager::Unload(const std::string& prefabPath) {
    auto pool = pooledObjects.find(prefabPath);
    if (pool == pooledObjects.end()) return;
    for (auto& ref : pool->second) {
        if (engine::GameObject* object = ref.Get()) engine::Destroy(object);
    }
    pooledObjects.erase(pool);
    prefabsToPool.erase(std::remove(prefabsToPool.begin(), prefabsToPool.end(), prefabPath), prefabsToPool.end());
}

bool PoolManager::IsPoolableObject(std::string_view prefabPath) const {
    return pooledObjects.find(std::string(prefabPath)) != pooledObjects.end();
}
