#pragma once
// One task of a player: its game data, its steps, their hook-up to the map's task triggers, and
// who hears when all its steps are done.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/DataTask.h"
#include "tasks/LocalPlayerTaskStep.h"

class LocalPlayerTask {
 public:
  using CompletedHandler = std::function<void(int32_t taskId)>;

  LocalPlayerTask(int32_t taskId, std::shared_ptr<const DataTask> data) : taskId_(taskId), data_(std::move(data)) {}
  // The map's triggers hold actions on this task: it neither copies nor moves, and unhooks when
  // it goes.
  LocalPlayerTask(const LocalPlayerTask&) = delete;
  LocalPlayerTask& operator=(const LocalPlayerTask&) = delete;
  ~LocalPlayerTask() { Destroy(); }

  int32_t TaskId() const { return taskId_; }
  const DataTask* Data() const { return data_.get(); }
  bool isCompleted = false;
  // A real task is hooked to the map's interactables; the Jester's fake tasks are not.
  bool isRealTask = false;

  // Builds one step per action of the task (the actions' data copied) and hooks each to the
  // map's task trigger it names; the trigger is interactable while its step is Pending. A fake
  // task's steps start Completed; otherwise the first is Pending and, when the order is forced,
  // the later ones Disabled. Steps whose mini-game has no data are left out with an error.
  // Again on a hooked task: nothing.
  void InitAndHookToMap(bool isFakeTask);
  // Completes a Pending step and, in a forced order, opens the next. Raises the completion once
  // when every step is done. False (and nothing changes) for an unknown, disabled or already
  // completed step, or once the task is destroyed.
  bool CompleteStep(size_t index);
  // Unhooks every step from the map and closes the open step. Again: nothing.
  void Destroy();
  bool IsHooked() const { return hooked_; }
  // The step whose trigger was used last and that is not done yet; none when closed.
  std::optional<size_t> OpenStep() const { return openStep_; }
  const std::vector<LocalPlayerTaskStep>& Steps() const { return steps_; }

  // Adds a listener of onTaskCompleted.
  void SubscribeCompleted(CompletedHandler handler) {
    if (handler) onTaskCompleted_.push_back(std::move(handler));
  }
  // Called by the task widgets once every step is done; raises the completion once.
  void ReportAllStepsDone() { RaiseCompleted(); }

 private:
  void RaiseCompleted();
  void HookStep(size_t index);
  // Opens the first pending step on that trigger.
  void OnStepTriggered(const std::string& triggerId);
  void RefreshTriggers();

  int32_t taskId_;
  std::shared_ptr<const DataTask> data_;
  std::vector<LocalPlayerTaskStep> steps_;
  std::vector<CompletedHandler> onTaskCompleted_;
  bool hooked_ = false;
  bool destroyed_ = false;
  bool completedRaised_ = false;
  std::optional<size_t> openStep_;
};
