#pragma once
// The actor's vision range: a child volume whose contacts register interactables with the
// actor. Contacts that come before the actor is set wait in a queue.
#include <deque>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReceiver.h"

class InteractableActor;

class InteractableActorRange : public engine::Component, public physics::ContactReceiver {
public:
    engine::Ref<InteractableActor> actor;
    engine::Ref<physics::CapsuleCollider> visionRangeCollider;
    std::deque<engine::Ref<physics::Collider>> collisionQueue;

    // Stores the actor, then replays the queued contacts in arrival order (skipping destroyed ones).
    void SetActor(InteractableActor* value);
    // No capsule: nothing.
    void SetRadius(float radius);

    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;
};
