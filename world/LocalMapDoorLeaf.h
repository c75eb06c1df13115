#pragma once
// A moving part of a door: follows the door's state.
#include "match/MatchTypes.h"
#include "platform/engine/Component.h"

class LocalMapDoorLeaf : public engine::Component {
 public:
  GameDoorState doorState = GameDoorState::Closed;

  void OnTriggerDoorState(GameDoorState state, bool skipAnimation);
  bool IsOpen() const { return doorState == GameDoorState::Open; }
};
