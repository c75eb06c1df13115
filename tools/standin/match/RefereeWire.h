#pragma once
// Wire values and distances the referee's rules and its call handlers share.
#include <cstdint>

#include "core/MatchReach.h"
#include "platform/engine/Vector3.h"
#include "platform/net/WireTypes.h"

namespace standin::wire {

// GameMode
inline constexpr uint8_t kModeCore = 1, kModeHideAndSeek = 2, kModeFishing = 4;
// GameEventType
inline constexpr uint8_t kEventRoundDataAssigned = 1, kEventBodyReported = 3, kEventMeetingCalled = 4,
                         kEventMeetingPlayCinematic = 5, kEventMonsterUnleash = 6;
// GameMurderType
inline constexpr uint8_t kKillPlayer = 0, kKillMonster = 2;
// Door states
inline constexpr uint8_t kDoorOpen = 1, kDoorClosed = 0, kDoorJammed = 2;

inline engine::Vector3 At(const net::Vector3& v) { return {v.x, v.y, v.z}; }
inline float Distance(const net::Vector3& a, const net::Vector3& b) { return MatchReach::Distance(At(a), At(b)); }

}  // namespace standin::wire
