#include "world/InteractableActor.h"

#include <algorithm>
#include <limits>

#include "platform/engine/GameObject.h"
#include "world/InteractableActorRange.h"
#include "world/InteractableObject.h"
#include "world/InteractableService.h"
#include "world/VisionRange.h"

const InteractableActor::List* InteractableActor::GetInteractablesByType(InteractableType type) {
    auto it = interactablesDic_.find(type);
    if (it == interactablesDic_.end()) return nullptr;
    // Objects destroyed without unregistering drop out.
    std::erase_if(it->second, [](const auto& r) { return !r; });
    return &it->second;
}

void InteractableActor::SetActionRange(float radius) {
    if (auto* c = actionRangeCollider.Get()) c->radius = radius;
}

void InteractableActor::SetVisionRange(float radius) {
    visionRangeRadius = radius;
    if (auto* r = visionRange.Get()) r->SetRadius(radius);
}

void InteractableActor::SetVisionRangeByGamePlayer(const GamePlayer* player) { SetVisionRange(VisionRangeFor(player)); }

bool InteractableActor::HasInteractableAvailableOnRange(InteractableType type) const {
    auto it = interactablesDic_.find(type);
    if (it == interactablesDic_.end()) return false;
    for (const auto& r : it->second)
        if (InteractableObject* o = r.Get(); o && o->IsEnable() && o->ContainsActor(*this)) return true;
    return false;
}

void InteractableActor::RegestirInteractable(InteractableObject* o) {
    if (!o) return;
    auto& list = interactablesDic_[o->type];
    if (std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == o; })) return;
    list.emplace_back(o);
    o->OnActorRegistered(*this);
}

void InteractableActor::UnRegestirInteractable(InteractableObject* o) {
    if (!o) return;
    auto it = interactablesDic_.find(o->type);
    if (it == interactablesDic_.end()) return;
    const size_t before = it->second.size();
    std::erase_if(it->second, [&](const auto& r) { return r.Get() == o; });
    if (it->second.size() != before) o->OnActorUnRegistered(*this);
}

void InteractableActor::ForceToUnRegisterInteractable(InteractableObject* o) {
    if (!o) return;
    auto it = interactablesDic_.find(o->type);
    if (it == interactablesDic_.end()) return;
    std::erase_if(it->second, [&](const auto& r) { return r.Get() == o; });
    o->OnActorUnRegistered(*this);
}

void InteractableActor::UnRegisterAllInteractables(bool onDestroy) {
    if (!onDestroy) {
        // A copy: the callbacks may change the lists.
        auto copy = interactablesDic_;
        for (auto& [type, list] : copy)
            for (auto& r : list)
                if (InteractableObject* o = r.Get()) o->OnActorUnRegistered(*this);
    }
    interactablesDic_.clear();
}

void InteractableActor::OnInteractableTriggerEnter(physics::Collider& collider) {
    if (auto* o = collider.GetGameObject().GetComponent<InteractableObject>()) RegestirInteractable(o);
}

void InteractableActor::OnInteractableTriggerExit(physics::Collider& collider) {
    if (auto* o = collider.GetGameObject().GetComponent<InteractableObject>()) UnRegestirInteractable(o);
}

void InteractableActor::SelectNearest() {
    const engine::Vector3 at = GetTransform().Position();
    for (auto& [type, list] : interactablesDic_) {
        InteractableObject* best = nullptr;
        float bestSq = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < list.size(); ++i) {
            InteractableObject* o = list[i].Get();
            if (!o || !o->IsEnable()) continue;
            const float sq = (o->GetTransform().Position() - at).SqrMagnitude();
            o->OnActorRangeUpdate(*this, sq);
            if (o->ContainsActor(*this) && sq < bestSq) {
                best = o;
                bestSq = sq;
            }
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (InteractableObject* o = list[i].Get(); o && o != best) o->OnActionHihglight(*this, false);
        if (best) best->OnActionHihglight(*this, true);
    }
}

void InteractableActor::OnStart() {
    if (auto* service = InteractableService::Instance()) service->RegisterActor(this);
    if (auto* r = visionRange.Get()) r->SetActor(this);
}

void InteractableActor::OnUpdate() {
    if (isLocalPlayer) SelectNearest();
}

void InteractableActor::OnDisable() {
    // Before destruction the engine disables too: destroying calls no handlers.
    UnRegisterAllInteractables(!IsAlive());
}

void InteractableActor::OnDestroy() {
    UnRegisterAllInteractables(true);
    if (unregisteredFromService_) return;
    unregisteredFromService_ = true;
    if (Singleton<InteractableService>::HasInstance())
        if (auto* service = InteractableService::Instance()) service->UnRegisterActor(this);
}
