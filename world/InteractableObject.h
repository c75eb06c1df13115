#pragma once
// A scene object the local player can use: a door, vent, task point, button, murder target, body...
#include "platform/engine/Component.h"
#include "world/InteractableType.h"

class InteractableActor;

class InteractableObject : public engine::Component {
 public:
  InteractableType type = InteractableType::MapInteraction;

  // The actor is inside this object's action range.
  virtual bool ContainsActor(const InteractableActor& actor) const {
    (void)actor;
    return false;
  }
  // Pressing, holding and releasing the use control on this object.
  virtual void OnTriggerAction(InteractableActor& actor) { (void)actor; }
  virtual void OnHoldAction(InteractableActor& actor) { (void)actor; }
  virtual void OnExitAction(InteractableActor& actor) { (void)actor; }
};
