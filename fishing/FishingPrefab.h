#pragma once
// Templates of the fishing mode, loaded through the asset cache.
#include <optional>
#include <string>

struct DataFishingItem;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace FishingPrefab {
bool Exists(const std::string& path);
// A copy of the template under parent; nullptr when the template is missing.
engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent);
// The body template of a fish: its own, else "Large" (each miss logged); none when both are missing.
std::optional<std::string> FishBodyPath(const DataFishingItem& fish);
}  // namespace FishingPrefab
