#include "world/InteractableActorRange.h"

#include "world/InteractableActor.h"

void InteractableActorRange::SetActor(InteractableActor* value) {
    actor = value;
    if (!actor) return;
    while (!collisionQueue.empty()) {
        engine::Ref<physics::Collider> c = collisionQueue.front();
        collisionQueue.pop_front();
        if (physics::Collider* live = c.Get())
            if (auto* a = actor.Get()) a->OnInteractableTriggerEnter(*live);
    }
}

void InteractableActorRange::SetRadius(float radius) {
    if (auto* c = visionRangeCollider.Get()) c->radius = radius;
}

void InteractableActorRange::OnTriggerEnter(physics::Collider& other) {
    if (auto* a = actor.Get())
        a->OnInteractableTriggerEnter(other);
    else
        collisionQueue.emplace_back(&other);
}

void InteractableActorRange::OnTriggerExit(physics::Collider& other) {
    if (auto* a = actor.Get()) a->OnInteractableTriggerExit(other);
}
