/*
 * Lets the local player repair a jammed door through a task widget. Active arms the trigger, whose
 * handler opens the widget; the widget's completion then goes to the door. Disable takes the hook
 * down again, and a later Active can restore it. The handlers given to the trigger and the widget
 * capture a raw this, so both must be cleared before the action goes away.
 */
#include "tasks/LocalMapDoorTaskAction.h"

#include "core/Logger.h"
#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/TaskWidgetResource.h"
#include "world/LocalMapDoor.h"
#include "world/LocalMapDoorTrigger.h"

LocalMapDoorTaskAction::LocalMapDoorTaskAction(LocalMapDoor& door, int32_t actionId, uint8_t doorId,
                                               LocalMapDoorTrigger* mapTaskTrigger)
    : door_(&door), doorId_(doorId), mapTaskTrigger_(mapTaskTrigger) {
    auto* service = DataService::Instance();
    // Without a service or a record data_ stays null, and Active then logs an error and arms
    // nothing.
    if (auto record = service ? service->GetTaskActionById(actionId) : nullptr) data_ = record->Clone();
}

LocalMapDoorTaskAction::~LocalMapDoorTaskAction() {
    if (auto* trigger = mapTaskTrigger_.Get()) {
        trigger->SetIsInteractable(false);
        trigger->SetOnInteract(nullptr);
    }
    if (auto* w = widget_.Get()) w->onCompleted = nullptr;
    TaskWidgetResource::Release(widget_);
}

void LocalMapDoorTaskAction::Active() {
    if (!data_) {
        Logger::Error("Unable to hook sabotage action to map because data is empty...");
        return;
    }
    armed_ = true;
    auto* trigger = mapTaskTrigger_.Get();
    if (!trigger) return;
    if (auto* door = door_.Get()) trigger->SetMapDoor(*door);
    auto* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    // Read once per call: with no runner, no local player or a dead one the trigger is unusable,
    // though its handler is still attached.
    trigger->SetIsInteractable(local && !local->isDead);
    trigger->SetRequiredPointerOnMap(false);  // doors never get an arrow
    trigger->SetOnInteract([this] { OnTriggerInteract(); });
}

void LocalMapDoorTaskAction::Disable() {
    armed_ = false;
    if (auto* trigger = mapTaskTrigger_.Get()) {
        trigger->SetIsInteractable(false);
        trigger->SetRequiredPointerOnMap(false);
        trigger->SetOnInteract(nullptr);
    }
    // Detached before Release because the widget is destroyed with a delay and could otherwise
    // report a completion after disarming.
    if (auto* w = widget_.Get()) w->onCompleted = nullptr;
    TaskWidgetResource::Release(widget_);
}

void LocalMapDoorTaskAction::OnTriggerInteract() {
    // A widget that still exists is shown again, so repeated use does not stack a second one.
    if (LocalTaskWidget* widget = widget_.Get()) {
        if (!widget->IsVisible()) widget->Show(false);
        return;
    }
    auto* widget = TaskWidgetResource::Create<LocalTaskWidget>(
        data_ ? data_->internalName : std::string(), "Unable to open sabotage task because widget does not exist...",
        "Unable to open task because widget has no LocalTaskWidget attached...");
    if (!widget) return;
    widget_ = engine::Ref<LocalTaskWidget>(widget);
    widget->data = data_;
    widget->onCompleted = [this] { OnTaskCompleted(); };
    widget->Init();
    widget->Show(false);
}

void LocalMapDoorTaskAction::OnTaskCompleted() {
    if (auto* door = door_.Get()) door->OnDoorManualOpen();
}
