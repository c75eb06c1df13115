#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// An object template known to the engine under a resource path.
class PrefabAsset {
public:
    explicit PrefabAsset(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    // A new instance under parent (nullptr: the active scene's root); nullptr when the template
    // has gone.
    engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;

private:
    std::string path_;
};
