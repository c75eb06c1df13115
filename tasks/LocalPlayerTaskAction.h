#pragma once
// One step of a local player's task: bound to a task trigger of the map by the trigger id its
// context names; using the trigger opens the step's mini-game widget, whose completion completes
// the step.
#include <memory>

#include "core/data/DataTaskAction.h"
#include "core/data/DataTaskActionContext.h"
#include "platform/engine/Ref.h"
#include "tasks/GameTaskActionStatus.h"
#include "tasks/LocalTaskState.h"

class LocalMapTaskTrigger;
class LocalPlayerTask;
class LocalTaskWidget;

class LocalPlayerTaskAction {
public:
    // Looks up the mini-game record of context.actionId and keeps a private copy (none when absent).
    LocalPlayerTaskAction(LocalPlayerTask& task, DataTaskActionContext context);
    LocalPlayerTaskAction(const LocalPlayerTaskAction&) = delete;
    LocalPlayerTaskAction& operator=(const LocalPlayerTaskAction&) = delete;
    ~LocalPlayerTaskAction();

    LocalPlayerTask& Task() const { return task_; }
    const DataTaskActionContext& Context() const { return context_; }
    const DataTaskAction* Data() const { return data_.get(); }
    GameTaskActionStatus Status() const { return status_; }
    bool IsCompleted() const { return status_ == GameTaskActionStatus::Completed; }
    LocalTaskState& State() const { return *state_; }
    const std::shared_ptr<LocalTaskState>& SharedState() const { return state_; }
    LocalMapTaskTrigger* MapTaskTrigger() const { return mapTaskTrigger_.Get(); }
    // The step's widget once it was opened, until destroyed.
    LocalTaskWidget* Widget() const;

    // Binds the step to its trigger (a fake task's step stays without one).
    void InitAndHookToMap(bool isFakeTask);
    // Stores the status; unless Disabled, re-arms the trigger, interactable while Pending or
    // InProgress.
    void SetStatus(GameTaskActionStatus status);
    // The trigger's use: in InGame with the minimap closed, opens (or creates) the widget.
    void OnTriggerInteract();
    // The widget's completion.
    void OnTaskCompleted();
    // The widget's close.
    void OnTaskClosed();
    // Leaves the trigger inert, hides the widget and destroys it 2 s later.
    void Destroy();

private:
    LocalPlayerTask& task_;
    DataTaskActionContext context_;
    std::shared_ptr<DataTaskAction> data_;
    GameTaskActionStatus status_ = GameTaskActionStatus::Pending;
    engine::Ref<LocalMapTaskTrigger> mapTaskTrigger_;
    engine::Ref<LocalTaskWidget> widget_;
    std::shared_ptr<LocalTaskState> state_;
    bool destroyed_ = false;
};
