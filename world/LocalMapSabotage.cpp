#include "world/LocalMapSabotage.h"

void LocalMapSabotage::OnTriggered(uint64_t now) {
  isActive = true;
  cooldownEndsAt = now + static_cast<uint64_t>(cooldownDuration > 0 ? cooldownDuration : 0) * 1000u;
}

void LocalMapSabotage::OnDeactivated(uint64_t now) {
  isActive = false;
  // A door sabotage keeps the cooldown it got when triggered.
  if (sabotageType != GameSabotageType::Door)
    cooldownEndsAt = now + static_cast<uint64_t>(cooldownDuration > 0 ? cooldownDuration : 0) * 1000u;
}

void LocalMapSabotage::Reset() {
  isActive = false;
  cooldownEndsAt = 0;
  effectTriggersAt = 0;
}
