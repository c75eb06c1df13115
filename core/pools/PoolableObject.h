#pragma once

#include <string>

#include "platform/engine/Component.h"

// Marks an object that belongs to a pool, keyed by the path of its template.
class PoolableObject : public engine::Component {
public:
    bool isPooled = false;
    std::string poolablePrefabPath = "Unknown";

    bool IsPooled() const { return isPooled; }
    void SetIsPooled(bool pooled) { isPooled = pooled; }
    const std::string& GetPoolablePrefabPath() const { return poolablePrefabPath; }
    void SetPoolablePrefabPath(std::string path) { poolablePrefabPath = std::move(path); }
    // Returns this object to its pool.
    void Release();
    // Runs each time the object goes back to its pool; subclasses clear their state here.
    virtual void Reset() {}
};
