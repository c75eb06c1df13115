#pragma once
// A repair made of a short chain of small games on one screen: its steps below subTasksContainer,
// in ascending id, one enabled at a time; the last (a hold) never completes.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "tasks/LocalTaskSabotageWidget.h"
#include "tasks/sabotage/HUDSabotageSubTask.h"

class MultipleSubTaskSabotageTaskWidget : public LocalTaskSabotageWidget {
public:
    std::vector<engine::Ref<HUDSabotageSubTask>> subTasks;
    uint8_t currentSubTaskId = 0;
    engine::Ref<engine::Transform> subTasksContainer;
    std::string STEP_SUCESS_SFX = "Sounds/SFX/SFX_MinigameStepDone";
    std::string COMPLETE_SFX = "Sounds/SFX/Minigames/Mansion/SFX_RitualComplete";

    void CompletedTask() override;
    // Restarts the chain at its first step.
    virtual void ResetTask();
    // The current step is done: the next one is enabled.
    virtual void OnSubTaskCompleted();

protected:
    void OnSetup() override;
    void OnOpen() override;
};
