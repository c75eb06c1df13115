#pragma once
// One sabotage point of the map: its kind, cooldown and whether it is running.
#include <cstdint>

#include "platform/engine/Component.h"
#include "world/GameSabotageType.h"

class LocalMapSabotage : public engine::Component {
 public:
  uint8_t id = 0;
  GameSabotageType sabotageType = GameSabotageType::Door;
  int32_t cooldownDuration = 0;  // seconds
  bool isActive = false;
  uint64_t cooldownEndsAt = 0;  // match times
  uint64_t effectTriggersAt = 0;

  // now is the network clock's match time.
  virtual void OnTriggered(uint64_t now);
  virtual void OnDeactivated(uint64_t now);
  void Reset();
};
