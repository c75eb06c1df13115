/*
 * Drives a chain of steps through one index, currentSubTaskId. Setup collects and sorts the steps
 * and hooks their completion callback; opening the screen rewinds the chain, and a completed step
 * hands over to its successor. Setup has to precede opening, because ResetTask works on the list
 * that setup fills.
 */
#include "tasks/sabotage/MultipleSubTaskSabotageTaskWidget.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace SabotageOutline {
void Set(render::Material* material, bool usable, engine::Color color) {
    if (material) UIOutline::SetBorder(*material, usable, kThickness, color);
}
}  // namespace SabotageOutline

void MultipleSubTaskSabotageTaskWidget::OnSetup() {
    LocalTaskSabotageWidget::OnSetup();
    subTasks.clear();
    if (auto* container = subTasksContainer.Get())
        for (auto* step : container->GetGameObject().GetComponentsInChildren<HUDSabotageSubTask>(false))
            subTasks.emplace_back(step);
    // Later code uses the list index as the step number, so the order must follow id; steps with
    // equal ids keep the order in which they were found.
    std::stable_sort(subTasks.begin(), subTasks.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    engine::Ref<MultipleSubTaskSabotageTaskWidget> self(this);
    for (auto& ref : subTasks) {
        ref->Init();
        ref->OnSubTaskCompleted = [self] {
            if (auto* w = self.Get()) w->OnSubTaskCompleted();
        };
    }
}

void MultipleSubTaskSabotageTaskWidget::OnOpen() {
    LocalTaskSabotageWidget::OnOpen();
    ResetTask();
}

// The steps are initialised once, at setup, so each keeps its pieces and subscribes once.
void MultipleSubTaskSabotageTaskWidget::ResetTask() {
    currentSubTaskId = 0;
    for (auto& ref : subTasks)
        if (auto* step = ref.Get()) {
            step->ResetSubTask();
            // In the drag step this also drops the release listeners, so the next EnableSubTask
            // does not add them a second time.
            step->DisableSubTask();
        }
    if (!subTasks.empty())
        if (auto* first = subTasks.front().Get()) first->EnableSubTask();
}

void MultipleSubTaskSabotageTaskWidget::OnSubTaskCompleted() {
    if (currentSubTaskId < subTasks.size())
        if (auto* step = subTasks[currentSubTaskId].Get()) step->DisableSubTask();
    // With three steps, finishing step 0 enables step 1; finishing step 2 makes the index 3, and
    // the method returns without a sound, a haptic or a call to CompletedTask.
    ++currentSubTaskId;
    if (currentSubTaskId >= subTasks.size()) return;
    if (!STEP_SUCESS_SFX.empty()) TaskSound::Play(STEP_SUCESS_SFX);
    PlayHaptic(haptics::HapticType::MediumImpact);
    if (auto* step = subTasks[currentSubTaskId].Get()) step->EnableSubTask();
}

void MultipleSubTaskSabotageTaskWidget::CompletedTask() {
    LocalTaskSabotageWidget::CompletedTask();
    if (!COMPLETE_SFX.empty()) TaskSound::Play(COMPLETE_SFX);
}
