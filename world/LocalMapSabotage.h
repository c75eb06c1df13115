#pragma once
// One sabotage point of the map: its kind, cooldown, local effect and the repairs the crew
// works on while it runs. The server decides when it starts and ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/DataTaskActionContext.h"
#include "platform/engine/Component.h"
#include "world/GameSabotageType.h"

class LocalMapSabotageTaskAction;

class LocalMapSabotage : public engine::Component {
 public:
  uint8_t id = 0;
  GameSabotageType sabotageType = GameSabotageType::Door;
  int32_t cooldownDuration = 0;  // seconds
  bool isActive = false;
  uint64_t cooldownEndsAt = 0;  // match times
  uint64_t effectTriggersAt = 0;
  // Ids of the repair tasks hooked while the sabotage runs.
  std::vector<int32_t> targetTaskIds;
  // One per repair task, completion ids 1, 2, ... in hook order.
  std::vector<std::shared_ptr<LocalMapSabotageTaskAction>> taskActions;

  // now is the network clock's match time. Both raise their map event last.
  virtual void OnTriggered(uint64_t now);
  virtual void OnDeactivated(uint64_t now);
  // Destroys every repair (the local player died); the list stays until the sabotage ends or is
  // reset.
  void DisableSabotageTaskActions();
  void Reset();

  // The local player holds or lets go of a repair: told to the server.
  void OnTaskHeld(const LocalMapSabotageTaskAction& action);
  void OnTaskReleased(const LocalMapSabotageTaskAction& action);

 private:
  void HookRepairTasks();
  void DestroyTaskActions();
  bool UsesAlarm() const;
};
