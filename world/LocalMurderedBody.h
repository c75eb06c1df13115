#pragma once
// The body a murdered player leaves on the map until the next meeting.
#include <cstdint>

#include "platform/engine/Vector3.h"

class LocalMurderedBody {
 public:
  LocalMurderedBody(uint8_t playerId, engine::Vector3 position) : playerId_(playerId), position_(position) {}
  uint8_t PlayerId() const { return playerId_; }
  const engine::Vector3& Position() const { return position_; }

 private:
  uint8_t playerId_;
  engine::Vector3 position_;
};
