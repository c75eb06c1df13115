#pragma once
// One step of a player's task: its own copy of the mini-game's data, the map trigger that opens
// it, and where it stands.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/DataTaskAction.h"
#include "platform/engine/Ref.h"

class LocalMapTaskTrigger;

enum class LocalPlayerTaskStepState : uint8_t { Pending = 0, Completed = 1, Disabled = 2 };

struct LocalPlayerTaskStep {
  int32_t stepId = 0;
  // The task trigger of the map that opens this step.
  std::string attachTo;
  // A deep copy: the step counts its own wait time down without touching the game data.
  std::shared_ptr<DataTaskAction> action;
  LocalPlayerTaskStepState state = LocalPlayerTaskStepState::Pending;
  // Armed on the map's trigger of that name.
  bool isHooked = false;
  engine::Ref<LocalMapTaskTrigger> trigger;
};
