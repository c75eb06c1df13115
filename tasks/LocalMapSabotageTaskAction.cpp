/*
 * Connects one repair slot of a sabotage to a map trigger and a repair widget. InitAndHookToMap
 * finds the trigger and installs the handler; using the trigger creates the widget or shows it
 * again, and its held and released callbacks pass through this action to the sabotage. If the
 * sabotage is gone by then, the report is dropped. Destroy takes the hook down once, whether it is
 * called directly or from the destructor.
 */
#include "tasks/LocalMapSabotageTaskAction.h"

#include "core/Logger.h"
#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "tasks/LocalTaskSabotageWidget.h"
#include "tasks/TaskTriggerBinding.h"
#include "tasks/TaskWidgetResource.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapTaskTrigger.h"

namespace {
bool LocalPlayerAlive() {
    auto* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    return local && !local->isDead;
}
}  // namespace

// state_ is created here and not at the first opening, so State() has an object to return before
// any widget exists.
LocalMapSabotageTaskAction::LocalMapSabotageTaskAction(LocalMapSabotage& sabotage, DataTaskActionContext context,
                                                       uint8_t completionId)
    : sabotage_(&sabotage),
      context_(std::move(context)),
      completionId_(completionId),
      state_(std::make_shared<LocalTaskState>()) {
    auto* service = DataService::Instance();
    if (auto record = service ? service->GetTaskActionById(context_.actionId) : nullptr) data_ = record->Clone();
}

LocalMapSabotageTaskAction::~LocalMapSabotageTaskAction() { Destroy(); }

LocalTaskSabotageWidget* LocalMapSabotageTaskAction::Widget() const {
    // widget_ is typed as the base widget, so the cast recovers the repair type; an empty
    // reference gives null.
    return dynamic_cast<LocalTaskSabotageWidget*>(widget_.Get());
}

void LocalMapSabotageTaskAction::InitAndHookToMap() {
    LocalMapTaskTrigger* trigger =
        TaskTriggerBinding::Find(data_ != nullptr, context_.attachTo,
                                 {"Unable to hook sabotage action to map because data is empty...",
                                  "Unable to hook sabotage action to map because `attachTo` is empty...",
                                  "Unable to hook sabotage action to map because can't find trigger: {0}..."});
    if (!trigger) return;
    mapTaskTrigger_ = engine::Ref<LocalMapTaskTrigger>(trigger);
    // Sampled once, so the trigger and its map arrow start in agreement; a death after this call
    // is not picked up here.
    const bool alive = LocalPlayerAlive();
    trigger->SetIsInteractable(alive);
    trigger->SetRequiredPointerOnMap(alive);  // living players get an arrow to it
    trigger->SetOnInteract([this] { OnTriggerInteract(); });
}

void LocalMapSabotageTaskAction::OnTriggerInteract() {
    if (destroyed_) return;
    LocalTaskSabotageWidget* widget = Widget();
    if (widget) {
        // A repair held before the last close is released again at the next close.
        if (!widget->IsBound()) widget->SetSabotageTask(sabotage_.Get(), completionId_);
        if (!widget->IsVisible()) widget->Show(false);
        return;
    }
    widget = TaskWidgetResource::Create<LocalTaskSabotageWidget>(
        data_ ? data_->internalName : std::string(), "Unable to open sabotage task because widget does not exist...",
        "Unable to open sabotage task because widget has no LocalTaskSabotageWidget attached...");
    if (!widget) return;
    widget_ = engine::Ref<LocalTaskWidget>(widget);
    // The repair slot, shared state and callbacks are set before Init and Show, so both run on a
    // fully wired widget.
    widget->SetSabotageTask(sabotage_.Get(), completionId_);
    widget->state = state_;
    widget->context = context_;
    widget->data = data_;
    widget->onHeld = [this] { OnTaskHeld(); };
    widget->onReleased = [this] { OnTaskReleased(); };
    widget->Init();
    widget->Show(false);
    // Reached only when a widget was created; showing an existing one returns earlier and leaves
    // the shared status alone.
    state_->status = GameTaskActionStatus::InProgress;
}

void LocalMapSabotageTaskAction::OnTaskHeld() {
    if (auto* s = sabotage_.Get()) s->OnTaskHeld(*this);
}

void LocalMapSabotageTaskAction::OnTaskReleased() {
    if (auto* s = sabotage_.Get()) s->OnTaskReleased(*this);
}

void LocalMapSabotageTaskAction::Destroy() {
    if (destroyed_) return;
    // Set before the teardown, so a trigger use or a second Destroy that arrives during it returns
    // at once.
    destroyed_ = true;
    if (auto* trigger = mapTaskTrigger_.Get()) {
        trigger->SetIsInteractable(false);
        trigger->SetRequiredPointerOnMap(false);
        trigger->SetOnInteract(nullptr);
    }
    mapTaskTrigger_.Reset();
    // The close of a bound widget still releases; then the widget stops calling this action.
    engine::Ref<LocalTaskWidget> widget = widget_;
    // Clearing the callbacks before this call would lose that last release report. The copy taken
    // above still reaches the widget afterwards, even if Release empties widget_.
    TaskWidgetResource::Release(widget_);
    if (auto* w = dynamic_cast<LocalTaskSabotageWidget*>(widget.Get())) {
        w->onHeld = nullptr;
        w->onReleased = nullptr;
    }
}
