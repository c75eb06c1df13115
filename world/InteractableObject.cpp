#include "world/InteractableObject.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "world/InteractableActor.h"
#include "world/InteractableService.h"

bool InteractableObject::ContainsActor(const InteractableActor& actor) const {
    return std::any_of(actorInActionRange.begin(), actorInActionRange.end(),
                       [&](const auto& r) { return r.Get() == &actor; });
}

void InteractableObject::TriggerAction(InteractableActor& actor) {
    if (ContainsActor(actor)) OnTriggerAction(actor);
}
void InteractableObject::HoldAction(InteractableActor& actor) {
    if (ContainsActor(actor)) OnHoldAction(actor);
}
void InteractableObject::ExitAction(InteractableActor& actor) {
    if (ContainsActor(actor)) OnExitAction(actor);
}

void InteractableObject::OnRangeHihglight(InteractableActor& actor, bool active) {
    for (auto cb : onRangeHighlight)
        if (cb) cb(actor, active);
}

void InteractableObject::OnActionHihglight(InteractableActor& actor, bool active) {
    for (auto cb : onActionHighlight)
        if (cb) cb(actor, active);
}

void InteractableObject::OnActorRegistered(InteractableActor& actor) { OnRangeHihglight(actor, true); }

void InteractableObject::OnActorUnRegistered(InteractableActor& actor) {
    OnRangeHihglight(actor, false);
    OnActionHihglight(actor, false);
}

void InteractableObject::OnActorRangeUpdate(InteractableActor& actor, float sqrDistance) {
    if (!allowCustomRangeActive) return;
    if (sqrDistance <= customRangeActive * customRangeActive) {
        OnActorHit(actor);
    } else {
        std::erase_if(actorInActionRange, [&](const auto& r) { return r.Get() == &actor; });
        OnActionHihglight(actor, false);
    }
}

void InteractableObject::OnActorHit(InteractableActor& actor) {
    if (!ContainsActor(actor)) actorInActionRange.emplace_back(&actor);
}

void InteractableObject::OnActorExit(InteractableActor& actor) {
    std::erase_if(actorInActionRange, [&](const auto& r) { return !r || r.Get() == &actor; });
}

void InteractableObject::OnHide() {
    actorInActionRange.clear();
    if (Singleton<InteractableService>::HasInstance())
        if (auto* service = InteractableService::Instance()) service->UnRegisterFromAllActors(this);
}

void InteractableObject::OnTriggerEnter(physics::Collider& other) {
    if (auto* actor = other.GetGameObject().GetComponent<InteractableActor>()) OnActorHit(*actor);
}

void InteractableObject::OnTriggerExit(physics::Collider& other) {
    if (allowCustomRangeActive) return;
    if (auto* actor = other.GetGameObject().GetComponent<InteractableActor>()) OnActorExit(*actor);
}

void InteractableObject::OnDisable() { OnHide(); }

void InteractableObject::OnDestroy() { OnHide(); }
