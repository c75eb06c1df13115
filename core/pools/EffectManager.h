#pragma once

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

// Places pooled visual effects in the world or under a parent and returns them to their pool
// after an optional number of seconds.
class EffectManager : public Singleton<EffectManager> {
public:
    engine::GameObject* CreateAtPosition(const std::string& name, const engine::Transform& transform,
                                         std::optional<float> duration = std::nullopt);
    engine::GameObject* CreateAtPosition(const std::string& name, engine::Vector3 position,
                                         std::optional<float> duration = std::nullopt);
    engine::GameObject* CreateAndParentTo(const std::string& name, engine::Transform* parent,
                                          std::optional<float> duration = std::nullopt);

private:
    void ReleaseAfter(engine::GameObject* object, std::optional<float> duration);
};
