#pragma once
// Client-side fishing of one player: the rod, the catch and loss reactions, and the cast.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class LocalPlayerFishingHandler : public engine::Component {
 public:
  static constexpr float CAST_DISTANCE = 6.0f;
  static constexpr float MIN_CAST_HOLD = 0.2f;
  static constexpr float MAX_CAST_HOLD = 1.0f;

  bool isFishingRodTriggered = false;

  bool HasFishingRodEquipped() const { return hasRod_; }
  bool IsRunningCustomState() const { return runningCustomState_; }

  // Where a cast lands: in front of the player, farther the longer the button was held.
  static engine::Vector3 CastTarget(const engine::Vector3& position, const engine::Vector3& forward, float holdSeconds);

  virtual void OnPlayerConfigUpdated() {}
  virtual void OnPlayerFishingUpdated() {}
  virtual void OnPlayerInventoryUpdated() {}
  virtual void OnFishBaited() {}
  virtual void OnFishHooked() {}
  virtual void OnFishCaught(uint8_t fishId, float weight) {
    (void)fishId;
    (void)weight;
  }

 protected:
  bool hasRod_ = false;
  bool runningCustomState_ = false;
};
