/*
 * Turns a task widget into a hold-and-release screen: the owner binds it and sets the callbacks,
 * and a close while bound counts as letting go.
 */
#include "tasks/LocalTaskSabotageWidget.h"

#include "core/HapticsService.h"
#include "core/Logger.h"
#include "tasks/TaskSound.h"
#include "world/LocalMapSabotage.h"

void LocalTaskSabotageWidget::SetSabotageTask(LocalMapSabotage* value, uint8_t id) {
    sabotage = engine::Ref<LocalMapSabotage>(value);
    completionId = id;
    bound_ = true;
}

void LocalTaskSabotageWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    autoHideOnCompleted = false;
}

void LocalTaskSabotageWidget::OnClose() {
    LocalTaskWidget::OnClose();
    if (!bound_) return;
    // Cleared before onReleased runs, so a callback that hides the widget again finds it unbound
    // and does not release a second time. The release comes even if nothing was held.
    bound_ = false;
    sabotage.Reset();
    completionId = 0;
    if (onReleased) {
        auto call = onReleased;
        call();
    }
}

void LocalTaskSabotageWidget::CompletedTask() {
    Logger::Warning("Sabotage tasks have no completion, call TriggerHeld and TriggerReleased instead...");
}

void LocalTaskSabotageWidget::TriggerHeld() {
    TaskSound::Play(kStepDoneSound);
    PlayHaptic(haptics::HapticType::Success);
    if (onHeld) {
        auto call = onHeld;
        call();
    }
}

void LocalTaskSabotageWidget::TriggerReleased() {
    if (onReleased) {
        auto call = onReleased;
        call();
    }
}
