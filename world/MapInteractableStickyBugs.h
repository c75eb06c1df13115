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
  static constexpr float kHoldDuration = 1.5f;  // seconds of scaled time
  static constexpr float kRange = 2.0f;         // world units on the ground

  MapInteractableStickyBugs() { type = InteractableType::MapInteraction; }

  BaseCharacterEquipment* body = nullptr;
  uint8_t playerId = 0;

  // Only with a body: sets up range, highlighter and the hold display.
  void Init();
  // Only once initialised: shows it and makes it usable.
  void Enable();
  // Hides it, drops a running hold and makes it unusable.
  void Disable();
  bool IsOn() const { return on_; }
  bool IsInitialized() const { return initialized_; }
  // 0 to 1 of the running hold.
  float HoldProgress() const;

  bool ContainsActor(const InteractableActor& actor) const override;
  // Each frame of holding adds that frame's time once; a full hold raises OnUnstickPlayerEvent
  // once, until released.
  void OnHoldAction(InteractableActor& actor) override;
  void OnExitAction(InteractableActor& actor) override;

 private:
  bool initialized_ = false;
  bool on_ = false;
  float held_ = 0;
  bool raised_ = false;
  int64_t lastHoldFrame_ = -1;
  std::vector<engine::Ref<render::Renderer>> highlightRenderers_;
};
