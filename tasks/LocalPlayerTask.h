#pragma once
// One task of a player: its game data, its completion, and who hears when all its steps are done.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "core/data/DataTask.h"

class LocalPlayerTask {
 public:
  using CompletedHandler = std::function<void(int32_t taskId)>;

  LocalPlayerTask(int32_t taskId, std::shared_ptr<const DataTask> data) : taskId_(taskId), data_(std::move(data)) {}

  int32_t TaskId() const { return taskId_; }
  const DataTask* Data() const { return data_.get(); }
  bool isCompleted = false;
  // A real task is hooked to the map's interactables; the Jester's fake tasks are not.
  bool isRealTask = false;

  void SubscribeCompleted(CompletedHandler handler) { onCompleted_ = std::move(handler); }
  // Called by the task widgets once every step is done.
  void ReportAllStepsDone() {
    if (onCompleted_) onCompleted_(taskId_);
  }

 private:
  int32_t taskId_;
  std::shared_ptr<const DataTask> data_;
  CompletedHandler onCompleted_;
};
