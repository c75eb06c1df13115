#include "tasks/LocalPlayerTask.h"

#include "core/Logger.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "world/LocalMapTaskTrigger.h"

namespace {

// The loaded map's task triggers (inactive ones included).
std::vector<LocalMapTaskTrigger*> MapTaskTriggers() {
  auto* e = engine::Engine::CurrentOrNull();
  return e ? e->FindObjectsOfType<LocalMapTaskTrigger>(true) : std::vector<LocalMapTaskTrigger*>{};
}

}  // namespace

void LocalPlayerTask::InitAndHookToMap(bool isFakeTask) {
  if (hooked_) return;
  isRealTask = !isFakeTask;
  destroyed_ = false;
  completedRaised_ = false;
  openStep_.reset();
  steps_.clear();
  hooked_ = true;
  if (!data_) return;
  auto* service = DataService::Instance();
  const bool forced = data_->forceSpecificOrder;
  for (const DataTaskActionContext& context : data_->actions) {
    auto action = service ? service->GetTaskActionById(context.actionId) : nullptr;
    if (!action) {
      Logger::Error("Unable to find task action {0} of task {1}", context.actionId, taskId_);
      continue;
    }
    LocalPlayerTaskStep step;
    step.stepId = context.id;
    step.attachTo = context.attachTo;
    step.action = action->Clone();
    if (isFakeTask) step.state = LocalPlayerTaskStepState::Completed;
    else if (forced && !steps_.empty()) step.state = LocalPlayerTaskStepState::Disabled;
    else step.state = LocalPlayerTaskStepState::Pending;
    steps_.push_back(std::move(step));
  }
  for (size_t i = 0; i < steps_.size(); ++i) HookStep(i);
  RefreshTriggers();
}

void LocalPlayerTask::HookStep(size_t index) {
  LocalPlayerTaskStep& step = steps_[index];
  const auto triggers = MapTaskTriggers();
  if (triggers.empty()) return;  // no map loaded
  for (LocalMapTaskTrigger* trigger : triggers) {
    if (trigger->id != step.attachTo) continue;
    step.trigger = trigger;
    step.isHooked = true;
    trigger->SetOnInteract([this, name = step.attachTo] { OnStepTriggered(name); });
    return;
  }
  Logger::Warning("Unable to find task trigger {0} of task {1}", step.attachTo, taskId_);
}

void LocalPlayerTask::RefreshTriggers() {
  // A trigger shared by several steps stays interactable while any of them is pending.
  for (const auto& step : steps_) {
    auto* trigger = step.trigger.Get();
    if (!trigger || !step.isHooked) continue;
    bool pending = false;
    for (const auto& other : steps_)
      if (other.trigger.Get() == trigger && other.state == LocalPlayerTaskStepState::Pending) pending = true;
    trigger->SetIsInteractable(!destroyed_ && pending);
  }
}

void LocalPlayerTask::OnStepTriggered(const std::string& triggerId) {
  if (destroyed_) return;
  for (size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i].attachTo == triggerId && steps_[i].state == LocalPlayerTaskStepState::Pending) {
      openStep_ = i;
      return;
    }
}

bool LocalPlayerTask::CompleteStep(size_t index) {
  if (destroyed_ || index >= steps_.size()) return false;
  LocalPlayerTaskStep& step = steps_[index];
  if (step.state != LocalPlayerTaskStepState::Pending) return false;
  step.state = LocalPlayerTaskStepState::Completed;
  if (openStep_ == index) openStep_.reset();
  if (data_ && data_->forceSpecificOrder && index + 1 < steps_.size() &&
      steps_[index + 1].state == LocalPlayerTaskStepState::Disabled)
    steps_[index + 1].state = LocalPlayerTaskStepState::Pending;
  RefreshTriggers();
  for (const auto& s : steps_)
    if (s.state != LocalPlayerTaskStepState::Completed) return true;
  RaiseCompleted();
  return true;
}

void LocalPlayerTask::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  hooked_ = false;
  openStep_.reset();
  for (auto& step : steps_) {
    if (auto* trigger = step.trigger.Get(); trigger && step.isHooked) {
      trigger->SetOnInteract(nullptr);
      trigger->SetIsInteractable(false);
    }
    step.trigger.Reset();
    step.isHooked = false;
  }
}

void LocalPlayerTask::RaiseCompleted() {
  if (completedRaised_ || destroyed_) return;
  completedRaised_ = true;
  // Copied: a listener may subscribe another while this runs.
  auto listeners = onTaskCompleted_;
  for (const auto& listener : listeners) listener(taskId_);
}
