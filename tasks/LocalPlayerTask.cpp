/*
 * Builds the steps of one task and moves the task forward as they finish. InitAndHookToMap creates
 * the steps in data order with their first statuses; a finished step calls OnActionCompleted,
 * which unlocks a later step or, once all are done, passes the task id to the listeners.
 */
#include "tasks/LocalPlayerTask.h"

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "tasks/LocalPlayerTaskEvents.h"

namespace {
const DataTask& EmptyTask() {
    static const DataTask empty;
    return empty;
}
}  // namespace

// A null task gets id 0 and a pointer to the static empty task, with a deleter that does nothing,
// so Data() still has an object to return. id_ is declared before data_, so the id is read before
// the move empties taskData.
LocalPlayerTask::LocalPlayerTask(std::shared_ptr<const DataTask> taskData)
    : id_(taskData ? taskData->id : 0),
      data_(taskData ? std::move(taskData) : std::shared_ptr<const DataTask>(&EmptyTask(), [](const DataTask*) {})) {}

void LocalPlayerTask::InitAndHookToMap(bool isFakeTask) {
    const auto& steps = data_->actions;
    for (size_t i = 0; i < steps.size(); ++i) {
        auto action = std::make_unique<LocalPlayerTaskAction>(*this, steps[i]);
        GameTaskActionStatus first = GameTaskActionStatus::Pending;
        if (isFakeTask)
            first = GameTaskActionStatus::Completed;
        else if (i > 0 && data_->forceSpecificOrder)
            first = GameTaskActionStatus::Disabled;
        // Binding comes first because SetStatus only sets up a trigger that is already bound.
        action->InitAndHookToMap(isFakeTask);
        action->SetStatus(first);
        actions_.push_back(std::move(action));
    }
}

LocalPlayerTaskAction* LocalPlayerTask::GetCurrentAction() const {
    for (const auto& a : actions_)
        if (a->Status() == GameTaskActionStatus::Pending || a->Status() == GameTaskActionStatus::InProgress)
            return a.get();
    return actions_.empty() ? nullptr : actions_.front().get();
}

int32_t LocalPlayerTask::GetCompletedActionsTotal() const {
    int32_t n = 0;
    for (const auto& a : actions_)
        if (a->IsCompleted()) ++n;
    return n;
}

void LocalPlayerTask::OnActionCompleted(LocalPlayerTaskAction&) {
    // With three ordered steps, finishing the first makes the second Pending and returns. After
    // the third none is Disabled, 3 of 3 are completed and the listeners run. In an unordered
    // task, 1 of 3 done ends at the count check.
    for (const auto& a : actions_)
        if (a->Status() == GameTaskActionStatus::Disabled) {
            a->SetStatus(GameTaskActionStatus::Pending);
            PlayHaptic(haptics::HapticType::MediumImpact);
            return;
        }
    if (GetCompletedActionsTotal() != static_cast<int32_t>(actions_.size())) return;
    auto listeners = onTaskCompleted_;  // a listener may subscribe another while this runs
    for (const auto& listener : listeners) listener(id_);
    PlayHaptic(haptics::HapticType::Success);
}

void LocalPlayerTask::Destroy() {
    if (Singleton<EventManager>::HasInstance()) {
        LocalPlayerTaskGoneEvent gone;
        gone.task = this;
        // Raised before the steps are destroyed, so the task still has them intact at this point.
        RaiseEvent(gone);
    }
    for (auto& a : actions_) a->Destroy();
}
