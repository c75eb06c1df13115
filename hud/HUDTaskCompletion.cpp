#include "hud/HUDTaskCompletion.h"

#include <algorithm>
#include <cmath>

#include "core/localization/LocalizationService.h"
#include "match/GameRunner.h"

namespace {
float Total(const GameRunner& r) { return static_cast<float>(r.networkObject.totalTasks()); }
float Completed(const GameRunner& r) { return static_cast<float>(r.networkObject.completedTasks()); }
}  // namespace

void HUDTaskCompletion::SetTaskBarValues() {
    lasCompletedTasks = 0.0f;
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    const float total = Total(*runner);
    const float crew = static_cast<float>(static_cast<int>(runner->Players().size()) - runner->TurncloakCount());
    tickEvery = crew != 0.0f ? total / (crew * 2.0f) : 0.0f;
    if (!std::isfinite(tickEvery)) tickEvery = 0.0f;
    lasCompletedTasks = Completed(*runner);
    lastRemaingTasks = total - lasCompletedTasks;
    lastTotalTasks = total;
    float shown = tickEvery > 0.0f ? GetTaskBarValue(lasCompletedTasks) : 0.0f;
    if (runner->GetTaskProgressType() == TaskProgressType::Disable) shown = 0.0f;
    SetProgressValue(shown);
    SetTotalTaskEntry();
}

void HUDTaskCompletion::OnReset() {
    currentValue = 0.0f;
    lasCompletedTasks = 0.0f;
}

float HUDTaskCompletion::GetTaskBarValue(float completed) {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return 0.0f;
    if (runner->GetTaskProgressType() == TaskProgressType::Snap) return SnapToTicks(completed);
    return std::clamp(completed, 0.0f, std::max(0.0f, Total(*runner)));
}

float HUDTaskCompletion::SnapToTicks(float completed) {
    if (tickEvery <= 0.0f) SetTaskBarValues();
    if (tickEvery <= 0.0f) return 0.0f;
    return std::floor(completed / tickEvery) * tickEvery;
}

void HUDTaskCompletion::SetProgressValue(float value) { currentValue = value; }

void HUDTaskCompletion::SetTotalTaskEntry() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    lastRemaingTasks = Total(*runner) - lasCompletedTasks;
    ui::Text* label = taskEntry.Get();
    auto* l = LocalizationService::Instance();
    if (!label || !l) return;
    if (runner->Mode() == GameMode::Core)
        label->SetText(l->Translate("total_tasks_completed"));
    else if (runner->Mode() == GameMode::HideAndSeek)
        label->SetText(l->Translate("remaining_tasks", lastRemaingTasks));
}

void HUDTaskCompletion::UpdateProgressBar() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    lasCompletedTasks = Completed(*runner);
    const float target = GetTaskBarValue(lasCompletedTasks);
    if (target != currentValue) SetProgressValue(target);
}

void HUDTaskCompletion::OnUpdate() {
    GameRunner* runner = GameRunner::Current();
    if (!runner || runner->GetTaskProgressType() == TaskProgressType::Disable) return;
    if (lastTotalTasks != Total(*runner))
        SetTaskBarValues();
    else if (lastRemaingTasks != lastTotalTasks - lasCompletedTasks)
        SetTotalTaskEntry();
    if (runner->GetTaskProgressType() == TaskProgressType::Meeting && runner->CurrentState() != GameState::MeetingReport &&
        runner->CurrentState() != GameState::MeetingEmergency)
        return;
    if (lasCompletedTasks != Completed(*runner)) UpdateProgressBar();
}
