#pragma once
// The kill target on a player: within the murder distance the local killer can use it, which
// presses the kill key. Its range stands in for a vertical capsule collider.
#include <vector>

#include "platform/engine/Ref.h"
#include "world/InteractableObject.h"

class BaseCharacterEquipment;
namespace render {
class Renderer;
}

class MapInteractableMurder : public InteractableObject {
 public:
  MapInteractableMurder() { type = InteractableType::MurderPlayer; }

  // Takes the runner's murder distance as the range.
  void Init();
  void SetMurderDistance(float distance);
  bool HasBodyEquipment() const;
  // Hands the body's renderers to the highlighter.
  void SetBodyEquipment(BaseCharacterEquipment* body);
  // When off: clears the highlight and turns collider, component and object on.
  void Enable();
  // When on: clears the highlight and turns collider, component and object off.
  void Disable();
  bool IsOn() const;
  // The capsule's radius.
  float Range() const { return murderDistance_; }

  void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
  bool IsHighlighted() const { return highlighted_; }
  size_t HighlightedRendererCount() const;

  // The actor stands within the range on the ground plane, while the target is on.
  bool ContainsActor(const InteractableActor& actor) const override;
  void OnTriggerAction(InteractableActor& actor) override;

 private:
  // customRangeActive from the runner's murder distance, when a runner exists.
  void RefreshCustomRange();
  float murderDistance_ = 0;
  bool colliderEnabled_ = true;
  bool highlighted_ = false;
  engine::Ref<BaseCharacterEquipment> body_;
  std::vector<engine::Ref<render::Renderer>> highlightRenderers_;
};
