#pragma once
// The free-me target on a player stuck by the sticky-bugs sabotage: another player holds the use
// control on it for kHoldDuration to free the stuck player.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "world/InteractableObject.h"

class BaseCharacterEquipment;
namespace render {
class Renderer;
}

class MapInteractableStickyBugs : public InteractableObject {
 public:
  static constexpr float kRange = 2.0f;         // world units on the ground

  MapInteractableStickyBugs() { type = InteractableType::MapInteraction; }

  BaseCharacterEquipment* body = nullptr;
  uint8_t playerId = 0;
  float timeToUnstickPlayer = 5;  // seconds of holding needed
  float elapsedTime = 0;
  bool isHolding = false;

  // Only with a body: sets up range, highlighter and the hold display.
  void Init();
  // Only once initialised: shows it and makes it usable.
  void Enable();
  // Hides it, drops a running hold and makes it unusable.
  void Disable();
  // Back to an empty ring, not holding.
  void ResetProgress();
  bool IsOn() const { return on_; }
  bool IsInitialized() const { return initialized_; }
  // The ring's fill: 0 to 1 of the running hold.
  float HoldProgress() const;

  bool ContainsActor(const InteractableActor& actor) const override;
  // Holding starts the count; every frame of holding adds its time, and a full hold raises
  // OnUnstickPlayerEvent once and disables the target. Letting go empties the ring.
  void OnHoldAction(InteractableActor& actor) override;
  void OnExitAction(InteractableActor& actor) override;

 protected:
  void OnUpdate() override;

 private:
  bool initialized_ = false;
  bool on_ = false;
  std::vector<engine::Ref<render::Renderer>> highlightRenderers_;
};
