#pragma once
// A fixed spot of the map used with the action key (task console, repair point, admin map,
// cameras desk, vitals machine). Inert until armed with an action and made interactable.
#include <functional>

#include "world/InteractableObject.h"

class LocalMapTrigger : public InteractableObject {
 public:
  LocalMapTrigger();

  // Whether the trigger's volume takes part in interaction queries.
  bool IsColliderEnabled() const { return colliderEnabled_; }
  bool IsInteractable() const { return isInteractable_; }
  bool HasInteraction() const { return static_cast<bool>(onInteract_); }
  bool IsRangeHighlighted() const { return isRangeHighlighted_; }
  bool IsActionHighlighted() const { return isActionHighlighted_; }

  // Drops the action, makes it non-interactable, disables its volume and clears its highlights.
  virtual void Reset();
  virtual void SetIsInteractable(bool value);
  virtual void SetOnInteract(std::function<void()> action);
  void OnRangeHighlight(bool active) { isRangeHighlighted_ = active; }
  void OnActionHighlight(bool active) { isActionHighlighted_ = active; }

  // Runs the armed action while interactable.
  void OnTriggerAction(InteractableActor& actor) override;

 protected:
  void OnCreate() override;

 private:
  void ClearHighlights();

  std::function<void()> onInteract_;
  bool isInteractable_ = false;
  bool colliderEnabled_ = false;
  bool isRangeHighlighted_ = false;
  bool isActionHighlighted_ = false;
};
