#include "world/LocalMapTrigger.h"

#include "platform/engine/GameObject.h"
#include "world/Layers.h"

LocalMapTrigger::LocalMapTrigger() { type = InteractableType::MapInteraction; }

void LocalMapTrigger::OnCreate() { GetGameObject().SetLayer(Layers::Interactuable); }

void LocalMapTrigger::Reset() {
  onInteract_ = nullptr;
  isInteractable_ = false;
  colliderEnabled_ = false;
  ClearHighlights();
}

void LocalMapTrigger::SetIsInteractable(bool value) {
  isInteractable_ = value;
  colliderEnabled_ = value;
  if (!value) ClearHighlights();
}

void LocalMapTrigger::SetOnInteract(std::function<void()> action) { onInteract_ = std::move(action); }

void LocalMapTrigger::OnTriggerAction(InteractableActor&) {
  if (!isInteractable_ || !onInteract_) return;
  // A copy: the action may re-arm or reset this trigger.
  auto action = onInteract_;
  action();
}

void LocalMapTrigger::ClearHighlights() {
  isRangeHighlighted_ = false;
  isActionHighlighted_ = false;
}
