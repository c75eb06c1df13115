#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// Pools of reusable objects made from templates, keyed by the template's resource path. Objects
// waiting for reuse are inactive children of the pool manager; the last released is reused first.
class PoolManager : public Singleton<PoolManager> {
public:
    std::vector<std::string> prefabsToPool;
    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> pooledObjects;

    // Creates the pool for a path with quantity waiting objects; nothing when it exists.
    void Preload(const std::string& prefabPath, int quantity);
    // A waiting object (or a new one) under createAtTransform, keeping its local placement;
    // nullptr when no pool can be made for the path.
    engine::GameObject* GetObject(const std::string& prefabPath, engine::Transform* createAtTransform);
    void ReleaseObject(engine::Ref<engine::GameObject> pooledObject);
    // Destroys the pool and its waiting objects; objects in use are left alone.
    void Unload(const std::string& prefabPath);
    bool IsPoolableObject(std::string_view prefabPath) const;

private:
    engine::GameObject* Create(const std::string& prefabPath, engine::Transform* parent, bool pooled);
};
