#pragma once
// The crew's task progress bar: follows the runner's synced task counts by the match's
// task-progress setting, moving its fill over 0.2 s; its material draws the ticks.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDTaskCompletion : public UIComponent {
public:
    static constexpr float FILL_SECONDS = 0.2f;

    void OnInit() override;
    // Recomputes the ticks and the shown value from the runner.
    void SetTaskBarValues();
    void OnReset();
    float GetTaskBarValue(float completed);
    float SnapToTicks(float completed);
    void SetProgressValue(float value);
    void SetTotalTaskEntry();
    void UpdateProgressBar();

    engine::Ref<ui::Image> progressContainer;
    engine::Ref<ui::Image> taskIcon;
    engine::Ref<ui::Text> taskEntry;
    engine::Ref<ui::Image> progressBar;
    std::shared_ptr<render::Material> progressBarMaterial;
    float tickEvery = 0.0f;
    float lasCompletedTasks = 0.0f;
    float lastRemaingTasks = 0.0f;
    float lastTotalTasks = 0.0f;
    tween::TweenPtr progressTween;
    float currentValue = 0.0f;

protected:
    void OnUpdate() override;

private:
    render::Material* BarMaterial() const;
};
