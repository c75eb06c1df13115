#pragma once
// A named object in a scene: a Transform, other components, children (through the Transform).
// Owned by its scene. Destroy marks it (and its children and components) dead at once and frees
// them at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Engine;
class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an object in the current engine: under parent, or at the root of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() const { return *transform_; }
    Engine& GetEngine() const { return *engine_; }
    // The scene of its root.
    Scene& GetScene() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Moves this object's root to the persistent scene (kept across single scene loads).
    void KeepAcrossSceneLoads();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(c));
        } else {
            Attach(std::move(c), OverriddenHooks<T>());
        }
        return raw;
    }
    // First live component of type T (or derived), in attach order.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first in child order. Inactive objects (and their
    // subtrees) only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject& g) {
            for (auto& c : g.components_)
                if (c->IsAlive())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->ParentObject())
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    std::vector<Component*> Components() const;
    GameObject* ParentObject() const;

    // visit returns false to stop. Returns false when stopped. Without inactive objects, a walk's
    // visits must not change which objects are active.
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& visit) const;

private:
    // The walk below an object active in the hierarchy: a child is active when it is itself.
    template <class F>
    bool VisitActiveDepthFirst(F&& visit) const;
    friend class Engine;
    friend class Scene;
    friend class Transform;
    GameObject(Engine& engine, std::string name);
    void Attach(std::unique_ptr<Component> c, uint8_t hooks);
    // The per-frame hooks T overrides (FrameHookBit). Asked here, where Component's hooks are
    // accessible: a hook T declares non-public is inaccessible, so it counts as overridden.
    template <class T>
    static constexpr uint8_t OverriddenHooks() {
        using Hook = void (Component::*)();
        uint8_t bits = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), Hook>; })
            bits |= FrameHookBit(FrameHook::FixedUpdate);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnUpdate), Hook>; })
            bits |= FrameHookBit(FrameHook::Update);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Hook>; })
            bits |= FrameHookBit(FrameHook::LateUpdate);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnEndOfFrame), Hook>; })
            bits |= FrameHookBit(FrameHook::EndOfFrame);
        return bits;
    }
    void ReplaceTransform(std::unique_ptr<Transform> t);

    Engine* engine_;
    Scene* scene_ = nullptr;  // the scene owning it
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // activeSelf of this object and every parent, as of the engine's hierarchy epoch.
    bool ChainActive() const;
    mutable uint64_t activeEpoch_ = 0;
    mutable bool activeCached_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class F>
bool GameObject::VisitDepthFirst(bool includeInactive, F&& visit) const {
    if (!IsAlive()) return true;
    if (!includeInactive) return !ActiveInHierarchy() || VisitActiveDepthFirst(visit);
    if (!visit(*this)) return false;
    for (size_t i = 0; i < transform_->children_.size(); ++i)
        if (!transform_->children_[i]->GetGameObject().VisitDepthFirst(includeInactive, visit)) return false;
    return true;
}

template <class F>
bool GameObject::VisitActiveDepthFirst(F&& visit) const {
    if (!visit(*this)) return false;
    for (size_t i = 0; i < transform_->children_.size(); ++i) {
        const GameObject& child = transform_->children_[i]->GetGameObject();
        if (child.IsAlive() && child.activeSelf_ && !child.VisitActiveDepthFirst(visit)) return false;
    }
    return true;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

// Destroys an object or a component of the current engine (see Engine::Destroy).
void Destroy(Object* object);

}  // namespace engine
