#pragma once
// One repair task of a running sabotage, hooked to a task trigger of the map: using the trigger
// opens a repair widget whose held and released reports go to the server as the sabotage's
// repair messages, with this action's repair slot.
#include <cstdint>
#include <memory>

#include "core/data/DataTaskAction.h"
#include "core/data/DataTaskActionContext.h"
#include "platform/engine/Ref.h"
#include "tasks/LocalTaskState.h"

class LocalMapSabotage;
class LocalMapTaskTrigger;
class LocalTaskSabotageWidget;
class LocalTaskWidget;

class LocalMapSabotageTaskAction {
public:
    LocalMapSabotageTaskAction(LocalMapSabotage& sabotage, DataTaskActionContext context, uint8_t completionId);
    LocalMapSabotageTaskAction(const LocalMapSabotageTaskAction&) = delete;
    LocalMapSabotageTaskAction& operator=(const LocalMapSabotageTaskAction&) = delete;
    ~LocalMapSabotageTaskAction();

    LocalMapSabotage* Sabotage() const { return sabotage_.Get(); }
    const DataTaskActionContext& Context() const { return context_; }
    const DataTaskAction* Data() const { return data_.get(); }
    uint8_t CompletionId() const { return completionId_; }
    LocalMapTaskTrigger* MapTaskTrigger() const { return mapTaskTrigger_.Get(); }
    LocalTaskSabotageWidget* Widget() const;
    LocalTaskState& State() const { return *state_; }
    bool IsDestroyed() const { return destroyed_; }

    // Arms the trigger: interactable while the local player lives.
    void InitAndHookToMap();
    // Opens (or creates) the repair widget; no match-state or minimap check.
    void OnTriggerInteract();
    // The widget's held report: DeactivateSabotageHeld with this completion id.
    void OnTaskHeld();
    // The widget's release: DeactivateSabotageReleased.
    void OnTaskReleased();
    // Leaves the trigger inert, closes an open widget (which releases) and destroys it 2 s later.
    void Destroy();

private:
    engine::Ref<LocalMapSabotage> sabotage_;
    DataTaskActionContext context_;
    std::shared_ptr<DataTaskAction> data_;
    uint8_t completionId_;
    engine::Ref<LocalMapTaskTrigger> mapTaskTrigger_;
    engine::Ref<LocalTaskWidget> widget_;
    std::shared_ptr<LocalTaskState> state_;
    bool destroyed_ = false;
};
