#pragma once
// Events raised by and about player objects.
#include <cstdint>
#include <string>

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class GamePlayer;

struct GamePlayerFoundEvent : GameEvent {
  GamePlayer* player = nullptr;
};
struct GamePlayerGoneEvent : GameEvent {
  GamePlayer* player = nullptr;
};
struct GamePlayerAssignedEvent : GameEvent {
  GamePlayer* player = nullptr;
};
struct GamePlayerCooldownsUpdatedEvent : GameEvent {
  uint64_t meetingAvailableAt = 0;
  uint64_t turncloakMurderAvailableAt = 0;
  uint64_t turncloakSabotageAvailableAt = 0;
  uint64_t turncloakBlindAvailableAt = 0;
  int32_t turncloakBlindsRemaining = 0;
};
struct GamePlayerChatMessageReceivedEvent : GameEvent {
  uint8_t playerId = 0;
  std::string message;
};
struct GameLocalPlayerStateUpdatedEvent : GameEvent {
  bool isLeader = false;
  bool isTurncloak = false;
  bool isDead = false;
  bool isJester = false;
  bool isSheriff = false;
};
