/*
 * Ends tutorial steps by listening for map and task openings and, in hide-and-seek, by a timer
 * when tasks are not revealed. Each step subscribes in OnInit and unsubscribes in OnDestroy; the
 * handlers in between set flags that IsCompleted reads. The hide-and-seek step also follows the
 * reveal setting, which picks its text, its highlight and whether it ends by action or by time.
 */
#include "hud/HintStepCompleteTasks.h"

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "hud/MinimapOpenEvent.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "tasks/TaskOpenEvent.h"

bool HintStepCompleteTasks::InMode(GameMode mode) {
    GameRunner* runner = GameRunner::Current();
    return runner && runner->Mode() == mode;
}

void HintStepCompleteTasks::OnInit() {
    HintStep::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HintStepCompleteTasks::Minimap);
        events->AddListener(this, &HintStepCompleteTasks::Task);
    }
}

void HintStepCompleteTasks::OnDestroy() {
    HintStep::OnDestroy();
    // With no event manager instance left there is nothing to unsubscribe from, so Instance() is
    // not called.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HintStepCompleteTasks::Minimap);
        events->RemoveListener(this, &HintStepCompleteTasks::Task);
    }
}

void HintStepCompleteTasks::OnMinimapOpen(const MinimapOpenEvent&) {
    if (InMode(GameMode::Core)) isMinimapOpened = true;
}

void HintStepCompleteTasks::OnTaskOpen(const TaskOpenEvent&) {
    if (InMode(GameMode::Core)) isTaskOpened = true;
}

void HintStepCompleteTasksHideAndSeek::OnInit() {
    HintStepCompleteTasks::OnInit();
    if (auto* events = EventManager::Instance())
        events->AddListener(this, &HintStepCompleteTasksHideAndSeek::OnGameConfigUpdated);
    // The runner supplies the value to use before a config event arrives; without a runner
    // tasksReveled stays false and the text stays as it was.
    if (GameRunner* runner = GameRunner::Current()) SetRevealed(runner->ShouldRevealTasks());
}

void HintStepCompleteTasksHideAndSeek::OnDestroy() {
    HintStepCompleteTasks::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &HintStepCompleteTasksHideAndSeek::OnGameConfigUpdated);
}

void HintStepCompleteTasksHideAndSeek::OnGameConfigUpdated(const GameConfigUpdatedEvent& e) {
    SetRevealed(e.shouldRevealTasks);
}

void HintStepCompleteTasksHideAndSeek::SetRevealed(bool revealed) {
    tasksReveled = revealed;
    shouldDrawHighlight = revealed;
    if (ui::Text* label = text.Get())
        label->SetText(TranslateOrKey(revealed ? TASK_REVEALED_KEY : TASK_NOT_REVEALED_KEY));
}

void HintStepCompleteTasksHideAndSeek::WaitForCompletion() {
    HintStepCompleteTasks::WaitForCompletion();
    // Latches the way of ending when the step starts waiting: a later config event changes text
    // and highlight, but not whether an action or the timer ends the step.
    waitingForAction_ = tasksReveled;
}

// With waitTime 5.0 and no action awaited, a WaitedFor() of 4.9 gives false and 5.0 gives true.
bool HintStepCompleteTasksHideAndSeek::IsCompleted() const {
    return waitingForAction_ ? HintStepCompleteTasks::IsCompleted() : WaitedFor() >= waitTime;
}

// Replaces the base test instead of calling it, since the base handler counts openings in Core
// mode.
void HintStepCompleteTasksHideAndSeek::OnMinimapOpen(const MinimapOpenEvent&) {
    if (tasksReveled && InMode(GameMode::HideAndSeek)) isMinimapOpened = true;
}

void HintStepCompleteTasksHideAndSeek::OnTaskOpen(const TaskOpenEvent&) {
    if (tasksReveled && InMode(GameMode::HideAndSeek)) isTaskOpened = true;
}

void HintStepSabotageCrew::OnInit() {
    HintStep::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HintStepSabotageCrew::OnMinimapOpen);
}

void HintStepSabotageCrew::OnDestroy() {
    HintStep::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HintStepSabotageCrew::OnMinimapOpen);
}

void HintStepSabotageCrew::OnMinimapOpen(const MinimapOpenEvent&) {
    GameRunner* runner = GameRunner::Current();
    if (runner && runner->Mode() == GameMode::Core) isMinimapOpened = true;
}
