#pragma once
// Base of every task mini-game and repair screen: a full-screen widget loaded from
// "Prefabs/Tasks/{name}". Fixes how it is set up, opened, run, completed and closed, and what it
// reports to its owner (a task step, a repair action, a door, the test bench).
//
// A mini-game overrides the hooks: OnSetup (once, find pieces), OnOpen (each opening: reset;
// call the base first), OnUpdate (each frame while open; call the base), OnClose (each hide: stop
// sounds and routines), and calls CompletedTask() once when the player succeeded.
#include <functional>
#include <memory>
#include <optional>

#include "core/data/DataTaskAction.h"
#include "core/data/DataTaskActionContext.h"
#include "platform/engine/Routine.h"
#include "tasks/LocalTaskState.h"
#include "ui/UIWidget.h"

struct GameHideAllPopupsEvent;
struct GamePlayerMurderedEvent;
struct InputBackEvent;

class LocalTaskWidget : public UIWidget {
public:
    static constexpr const char* kEnterSound = "Sounds/SFX/SFX_EnterMinigame";
    static constexpr const char* kExitSound = "Sounds/SFX/SFX_ExitMinigame";
    static constexpr const char* kStepDoneSound = "Sounds/SFX/SFX_MinigameStepDone";

    bool autoHideOnCompleted = true;
    float delayToHide = 0.7f;  // seconds between completion and the close
    // Given by the owner before the first opening; the step's shared progress.
    std::shared_ptr<LocalTaskState> state;
    std::optional<DataTaskActionContext> context;
    // The step's own copy of the mini-game record; a completion without it reports nothing.
    std::shared_ptr<DataTaskAction> data;
    bool isWaitingToClose = false;
    std::function<void()> onClosed;     // every hide
    std::function<void()> onCompleted;  // every completion

    void SetTaskState(std::shared_ptr<LocalTaskState> value) { state = std::move(value); }
    void SetTaskActionContext(DataTaskActionContext value) { context = std::move(value); }
    void SetTaskAction(std::shared_ptr<DataTaskAction> value) { data = std::move(value); }
    void SetOnClosed(std::function<void()> value) { onClosed = std::move(value); }
    void SetOnCompleted(std::function<void()> value) { onCompleted = std::move(value); }

    // Base show, then (on every call) cancels a pending close, OnOpen, marks a task open for the
    // input service, plays the enter sound.
    void Show(bool skipAnimation) override;
    // Base hide, then (on every call) cancels a pending close, OnClose, onClosed, clears the
    // task-open mark, plays the exit sound.
    void Hide(bool skipAnimation) override;
    // Reports success (onCompleted when data is set, else a warning), then CloseWithDelay.
    virtual void CompletedTask();
    // Hides after delayToHide (at once when <= 0) unless self-closing is off or a close is pending.
    void CloseWithDelay();

protected:
    void OnInit() override;
    void OnDestroy() override;
    void OnUpdate() override { UIWidget::OnUpdate(); }

    virtual void OnSetup() {}
    // Raises TaskOpenEvent.
    virtual void OnOpen();
    virtual void OnClose() {}

    // The game time now, in seconds.
    float Now() const;

private:
    void OnGameHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnPlayerMurdered(const GamePlayerMurderedEvent& e);
    void OnInputBack(const InputBackEvent& e);

    void CancelPendingClose();

    bool listening_ = false;
    engine::RoutineHandle pendingClose_;
};
