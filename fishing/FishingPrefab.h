#pragma once
// Templates of the fishing mode, loaded through the asset cache.
#include <string>

namespace engine {
class GameObject;
class Transform;
}

namespace FishingPrefab {
bool Exists(const std::string& path);
// A copy of the template under parent; nullptr when the template is missing.
engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent);
}  // namespace FishingPrefab
