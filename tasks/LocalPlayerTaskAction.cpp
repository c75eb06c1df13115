/*
 * Runs one step of a player task, from its map trigger to its widget and back to the task.
 * SetStatus drives the trigger: using it moves the step to InProgress and opens the widget,
 * completion moves it to Completed and tells the task, and closing early returns it to Pending.
 * The widget shares state_ with the step, while status_ belongs to the step alone. Destroy ends
 * all of this once, and later callbacks are ignored.
 */
#include "tasks/LocalPlayerTaskAction.h"

#include "core/Logger.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "tasks/LocalPlayerTask.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/TaskTriggerBinding.h"
#include "tasks/TaskWidgetResource.h"
#include "world/LocalMapTaskTrigger.h"

LocalPlayerTaskAction::LocalPlayerTaskAction(LocalPlayerTask& task, DataTaskActionContext context)
    : task_(task), context_(std::move(context)), state_(std::make_shared<LocalTaskState>()) {
    auto* service = DataService::Instance();
    // The wait settings are copied into the shared state so the widget can read them there.
    // Without a record the state keeps its defaults and data_ stays null, so the step is not
    // hooked to a trigger.
    if (auto record = service ? service->GetTaskActionById(context_.actionId) : nullptr) {
        state_->hasGlobalWaitTime = record->hasGlobalWaitTime;
        state_->globalWaitTime = record->globalWaitTime;
        data_ = record->Clone();
    }
}

LocalPlayerTaskAction::~LocalPlayerTaskAction() { Destroy(); }

LocalTaskWidget* LocalPlayerTaskAction::Widget() const { return widget_.Get(); }

void LocalPlayerTaskAction::InitAndHookToMap(bool isFakeTask) {
    LocalMapTaskTrigger* trigger =
        TaskTriggerBinding::Find(data_ != nullptr, context_.attachTo,
                                 {"Unable to hook action to map because data is empty...",
                                  "Unable to hook action to map because `attachTo` is empty...",
                                  "Unable to hook action to map because can't find trigger: {0}..."});
    // A fake task still runs the lookup but drops the result, so its status changes touch no
    // trigger.
    if (!trigger || isFakeTask) return;
    mapTaskTrigger_ = engine::Ref<LocalMapTaskTrigger>(trigger);
}

void LocalPlayerTaskAction::SetStatus(GameTaskActionStatus status) {
    status_ = status;
    // The status is recorded in every case, but a Disabled step leaves the trigger as it is: it
    // neither installs its handler nor switches the trigger off.
    if (status == GameTaskActionStatus::Disabled || destroyed_) return;
    if (auto* trigger = mapTaskTrigger_.Get()) {
        trigger->SetOnInteract([this] { OnTriggerInteract(); });
        trigger->SetIsInteractable(status == GameTaskActionStatus::Pending ||
                                   status == GameTaskActionStatus::InProgress);
    }
}

void LocalPlayerTaskAction::OnTriggerInteract() {
    if (destroyed_) return;
    auto* runner = GameRunner::Current();
    if (!runner || runner->CurrentState() != GameState::InGame) return;
    // Without an input service the minimap check is skipped and the step opens.
    if (auto* input = InputService::Instance(); input && input->GetIsMinimapOpen()) return;
    // Set before the widget is created; if creation fails, the step stays InProgress, which keeps
    // the trigger usable for another try.
    SetStatus(GameTaskActionStatus::InProgress);
    if (LocalTaskWidget* widget = widget_.Get()) {
        if (!widget->IsVisible()) widget->Show(false);
        return;
    }
    auto* widget = TaskWidgetResource::Create<LocalTaskWidget>(
        data_ ? data_->internalName : std::string(), "Unable to open task because widget does not exist...",
        "Unable to open task because widget has no LocalTaskWidget attached...");
    if (!widget) return;
    widget_ = engine::Ref<LocalTaskWidget>(widget);
    widget->state = state_;
    widget->context = context_;
    widget->data = data_;
    widget->onCompleted = [this] { OnTaskCompleted(); };
    widget->onClosed = [this] { OnTaskClosed(); };
    widget->Init();
    widget->Show(false);
    state_->status = GameTaskActionStatus::InProgress;
}

void LocalPlayerTaskAction::OnTaskCompleted() {
    // A widget reports every completion; the step completes once.
    if (destroyed_ || status_ == GameTaskActionStatus::Completed) return;
    // Must come before the task is told, because the task counts completed steps in that call. It
    // also makes a later close harmless to the result, since OnTaskClosed acts only on InProgress.
    SetStatus(GameTaskActionStatus::Completed);
    state_->status = GameTaskActionStatus::Completed;
    task_.OnActionCompleted(*this);
}

void LocalPlayerTaskAction::OnTaskClosed() {
    if (destroyed_) return;
    // Only the step's own status goes back; state_->status keeps its value for the next opening.
    if (status_ == GameTaskActionStatus::InProgress) SetStatus(GameTaskActionStatus::Pending);
}

void LocalPlayerTaskAction::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto* trigger = mapTaskTrigger_.Get()) {
        trigger->SetIsInteractable(false);
        trigger->SetOnInteract(nullptr);
    }
    mapTaskTrigger_.Reset();
    if (LocalTaskWidget* widget = widget_.Get()) {
        // Both callbacks go before Release, so closing the widget during teardown cannot call back
        // into this step.
        widget->onCompleted = nullptr;
        widget->onClosed = nullptr;
    }
    TaskWidgetResource::Release(widget_);
}
