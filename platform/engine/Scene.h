#pragma once
// A loaded scene: root objects in order. Scenes are built by name from registered builders
// (Engine::RegisterScene); the persistent scene holds what is kept across single loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameHook.h"

namespace engine {

class Engine;
class GameObject;
class Component;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    // Live roots, in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int RootCount() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    Scene(std::string name, int handle, bool persistent)
        : name_(std::move(name)), handle_(handle), persistent_(persistent) {}
    std::string name_;
    int handle_;
    bool persistent_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, any depth
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order
    // Subsequences of components_, in its order: those whose type may override each per-frame
    // hook (indexed by FrameHook), and those not started yet (with ones started since the last
    // start pass).
    std::vector<Component*> hooked_[kFrameHookCount];
    std::vector<Component*> unstarted_;
};

// A scene load or unload in progress. Loads and unloads take effect at the start of the next
// frame; progress is 0 until then, 1 after.
class SceneOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Runs when done (at once if already done).
    void OnCompleted(std::function<void()> fn);

private:
    friend class Engine;
    void Complete(std::string error);
    bool done_ = false;
    std::string error_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
