/*
 * Splits completion between flags set by events and the virtual IsCompleted that the tutorial
 * polls. The base step subscribes once through private forwarders, and a derived step changes what
 * counts by overriding the handlers. The hide-and-seek step adds a timed ending for unrevealed
 * tasks, chosen in WaitForCompletion.
 */
#pragma once
// Tutorial steps done by an action: a crew member opens the map or a task; a Turncloak opens
// the map to sabotage. Actions done before the step is reached count.
#include "hud/HintStep.h"
#include "match/MatchTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

struct MinimapOpenEvent;
struct TaskOpenEvent;
struct GameConfigUpdatedEvent;

class HintStepCompleteTasks : public HintStep {
public:
    void OnInit() override;
    bool IsCompleted() const override { return isMinimapOpened || isTaskOpened; }
    virtual void OnMinimapOpen(const MinimapOpenEvent& e);
    virtual void OnTaskOpen(const TaskOpenEvent& e);

    bool isMinimapOpened = false;
    bool isTaskOpened = false;

protected:
    void OnDestroy() override;
    static bool InMode(GameMode mode);

private:
    // Forwards to the virtual handler, so the base subscription reaches a derived override and the
    // derived class need not subscribe to this event again.
    void Minimap(const MinimapOpenEvent& e) { OnMinimapOpen(e); }
    void Task(const TaskOpenEvent& e) { OnTaskOpen(e); }
};

class HintStepCompleteTasksHideAndSeek : public HintStepCompleteTasks {
public:
    static constexpr const char* TASK_REVEALED_KEY = "hide_and_seek_crewmate_revealed_tasks_tutorial";
    static constexpr const char* TASK_NOT_REVEALED_KEY = "hide_and_seek_crewmate_hiden_tasks_tutorial";

    void OnInit() override;
    void WaitForCompletion() override;
    bool IsCompleted() const override;
    void OnMinimapOpen(const MinimapOpenEvent& e) override;
    void OnTaskOpen(const TaskOpenEvent& e) override;

    float waitTime = 5.0f;
    // Last reveal value from the runner or a config event; while false, map and task openings are
    // ignored.
    bool tasksReveled = false;
    engine::Ref<ui::Text> text;

protected:
    void OnDestroy() override;

private:
    void OnGameConfigUpdated(const GameConfigUpdatedEvent& e);
    void SetRevealed(bool revealed);
    // True until WaitForCompletion sets it, so a step asked earlier answers from the action flags.
    bool waitingForAction_ = true;
};

class HintStepSabotageCrew : public HintStep {
public:
    void OnInit() override;
    bool IsCompleted() const override { return isMinimapOpened; }
    bool isMinimapOpened = false;

protected:
    void OnDestroy() override;

private:
    void OnMinimapOpen(const MinimapOpenEvent& e);
};
