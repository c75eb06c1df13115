/*
 * Keeps an object's activity, component list and transform, and hands the scene and lifecycle work
 * to its engine. Attaching a component, switching activity and replacing the transform first
 * update the object's own fields, then notify the engine. Activity depends on the whole parent
 * chain and is cached against the engine's hierarchy epoch, so a change to activeSelf or a parent
 * must advance that epoch.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

Scene& GameObject::GetScene() const { return *scene_; }

bool GameObject::ActiveInHierarchy() const {
    if (!IsAlive()) return false;
    return ChainActive();
}

// The engine's epoch starts at 1 and activeEpoch_ at 0, so the first call computes. An active
// child of an inactive parent caches false, and keeps it until the epoch moves on.
bool GameObject::ChainActive() const {
    const uint64_t epoch = engine_->hierarchyEpoch_;
    if (activeEpoch_ == epoch) return activeCached_;
    const Transform* parent = transform_ ? transform_->parent_ : nullptr;
    activeCached_ = activeSelf_ && (!parent || parent->GetGameObject().ChainActive());
    activeEpoch_ = epoch;
    return activeCached_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    // Advanced before the notification, so that activity asked for during it is recomputed instead
    // of read from a stale cache.
    engine_->hierarchyEpoch_++;
    engine_->NotifyActivation(*this);
}

void GameObject::KeepAcrossSceneLoads() {
    if (!IsAlive()) return;
    GameObject& root = transform_->Root()->GetGameObject();
    if (root.scene_ == &engine_->PersistentScene()) return;
    engine_->MoveToScene(root, engine_->PersistentScene());
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

GameObject* GameObject::ParentObject() const {
    return transform_->parent_ ? &transform_->parent_->GetGameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    c->owner_ = this;
    c->hooks_ = hooks;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_->Register(*raw);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    t->owner_ = this;
    Transform* old = transform_;
    if (old) {
        t->localPosition_ = old->localPosition_;
        t->localRotation_ = old->localRotation_;
        t->localScale_ = old->localScale_;
        t->parent_ = old->parent_;
        t->children_ = std::move(old->children_);
        old->children_.clear();
        for (Transform* c : t->children_) c->parent_ = t.get();
        engine_->poseEpoch_++;
        // The new transform takes the old one's place in the parent's list, which keeps the
        // sibling order.
        if (t->parent_)
            for (Transform*& c : t->parent_->children_)
                if (c == old) c = t.get();
    }
    // Taken now because t is moved into components_ before the registration below.
    Transform* raw = t.get();
    transform_ = raw;
    if (old) {
        for (auto& c : components_)
            if (c.get() == old) {
                engine_->RetireTransform(*old);
                c = std::move(t);
                break;
            }
    } else {
        components_.insert(components_.begin(), std::move(t));
    }
    engine_->Register(*raw);
    raw->Changed();
}

void Destroy(Object* object) { Engine::Current().Destroy(object); }

}  // namespace engine
