#include "world/LocalMapSabotage.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/data/DataService.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunner.h"
#include "tasks/LocalMapSabotageTaskAction.h"
#include "world/CurrentMap.h"
#include "world/GameCamera.h"

namespace {
uint64_t CooldownFrom(uint64_t now, int32_t seconds) {
  return now + static_cast<uint64_t>(seconds > 0 ? seconds : 0) * 1000u;
}

GameCamera* MatchCamera() {
  auto* runner = GameRunner::Current();
  return runner ? runner->LocalCamera() : nullptr;
}

}  // namespace

bool LocalMapSabotage::UsesAlarm() const {
  return sabotageType == GameSabotageType::AlienAbduction || sabotageType == GameSabotageType::StickyBugs;
}

void LocalMapSabotage::OnTriggered(uint64_t now) {
  isActive = true;
  cooldownEndsAt = CooldownFrom(now, cooldownDuration);
  if (UsesAlarm())
    if (auto* camera = MatchCamera()) camera->EnableAlarmEffect();
  HookRepairTasks();
  GameMapSabotageTriggeredEvent e;
  e.sabotage = this;
  RaiseEvent(e);
}

void LocalMapSabotage::OnDeactivated(uint64_t now) {
  isActive = false;
  // A door sabotage keeps the cooldown it got when triggered.
  if (sabotageType != GameSabotageType::Door) {
    cooldownEndsAt = CooldownFrom(now, cooldownDuration);
    if (UsesAlarm())
      if (auto* camera = MatchCamera()) camera->DisableAlarmEffect();
  }
  DestroyTaskActions();
  GameMapSabotageDeactivatedEvent e;
  e.sabotage = this;
  RaiseEvent(e);
}

void LocalMapSabotage::DisableSabotageTaskActions() {
  for (auto& action : taskActions)
    if (action) action->Destroy();
}

void LocalMapSabotage::Reset() {
  isActive = false;
  cooldownEndsAt = 0;
  effectTriggersAt = 0;
  DestroyTaskActions();
}

void LocalMapSabotage::OnTaskHeld(const LocalMapSabotageTaskAction& action) {
  if (GameMap* map = CurrentMap::Map()) map->networkObject.Send("DeactivateSabotageHeld", id, action.CompletionId());
}

void LocalMapSabotage::OnTaskReleased(const LocalMapSabotageTaskAction&) {
  if (GameMap* map = CurrentMap::Map()) map->networkObject.Send("DeactivateSabotageReleased", id);
}

void LocalMapSabotage::HookRepairTasks() {
  // A repeated start of a running sabotage keeps the repairs it has.
  if (!taskActions.empty() || targetTaskIds.empty()) return;
  DataService* data = Singleton<DataService>::HasInstance() ? DataService::Instance() : nullptr;
  uint8_t next = 1;
  for (int32_t taskId : targetTaskIds) {
    auto task = data ? data->GetTaskById(taskId) : nullptr;
    if (!task) {
      Logger::Error("Unable to hook task to map because data is empty...");
      continue;
    }
    if (task->actions.size() != 1) {
      Logger::Error("Unable to hook task to map because needs to only have one action...");
      continue;
    }
    if (next == 0) break;  // completion ids are bytes
    auto action = std::make_shared<LocalMapSabotageTaskAction>(*this, task->actions.front(), next++);
    action->InitAndHookToMap();
    taskActions.push_back(std::move(action));
  }
}

void LocalMapSabotage::DestroyTaskActions() {
  auto actions = std::move(taskActions);  // closing a widget reports back to this sabotage
  taskActions.clear();
  for (auto& action : actions)
    if (action) action->Destroy();
}
