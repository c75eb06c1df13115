#pragma once
// The crew's task progress bar: follows the runner's synced task counts by the match's
// task-progress setting.
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDTaskCompletion : public UIComponent {
public:
    // Recomputes the ticks and the shown value from the runner.
    void SetTaskBarValues();
    void OnReset();
    float GetTaskBarValue(float completed);
    float SnapToTicks(float completed);
    void SetProgressValue(float value);
    void SetTotalTaskEntry();
    void UpdateProgressBar();

    engine::Ref<ui::Text> taskEntry;
    float tickEvery = 0.0f;
    float lasCompletedTasks = 0.0f;
    float lastRemaingTasks = 0.0f;
    float lastTotalTasks = 0.0f;
    float currentValue = 0.0f;

protected:
    void OnUpdate() override;
};
