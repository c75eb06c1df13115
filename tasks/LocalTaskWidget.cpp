/*
 * Runs a task screen from opening to close. Show and Hide wrap the base widget's versions with the
 * hooks, the task-open mark and a sound. A completion reports to the owner and then goes through
 * CloseWithDelay, which ends in the same Hide that the back input and the popup event use. The
 * flag isWaitingToClose and the handle pendingClose_ describe the one delayed close that may be
 * outstanding, and a show, hide or destroy clears both.
 */
#include "tasks/LocalTaskWidget.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskOpenEvent.h"
#include "tasks/TaskSound.h"
#include "ui/PopupEvents.h"

void LocalTaskWidget::OnInit() {
    UIWidget::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &LocalTaskWidget::OnGameHideAllPopups);
        events->AddListener(this, &LocalTaskWidget::OnPlayerMurdered);
        events->AddListener(this, &LocalTaskWidget::OnInputBack);
        listening_ = true;
    }
    OnSetup();
}

void LocalTaskWidget::OnDestroy() {
    UIWidget::OnDestroy();
    CancelPendingClose();
    // During shutdown the event manager may already be gone, and then there is nothing left to
    // unsubscribe from.
    if (!listening_ || !Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &LocalTaskWidget::OnGameHideAllPopups);
        events->RemoveListener(this, &LocalTaskWidget::OnInputBack);
        events->RemoveListener(this, &LocalTaskWidget::OnPlayerMurdered);
    }
    listening_ = false;
}

void LocalTaskWidget::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    CancelPendingClose();
    OnOpen();
    if (auto* input = InputService::Instance()) input->SetIsTaskOpen(true);
    TaskSound::Play(kEnterSound);
}

void LocalTaskWidget::Hide(bool skipAnimation) {
    UIWidget::Hide(skipAnimation);
    // A close by hand within the delay must drop the timer, or it would hide the widget again and
    // report onClosed twice.
    CancelPendingClose();
    OnClose();
    if (onClosed) {
        auto call = onClosed;  // the owner may replace it while it runs
        call();
    }
    if (Singleton<InputService>::HasInstance())
        if (auto* input = InputService::Instance()) input->SetIsTaskOpen(false);
    TaskSound::Play(kExitSound);
}

void LocalTaskWidget::OnOpen() {
    if (auto* events = EventManager::Instance()) events->Trigger(TaskOpenEvent{});
}

void LocalTaskWidget::CompletedTask() {
    if (data) {
        if (onCompleted) {
            auto call = onCompleted;
            call();
        }
    } else {
        Logger::Warning("Completed task but no data was assigned, ignoring result...");
    }
    CloseWithDelay();
}

void LocalTaskWidget::CloseWithDelay() {
    if (!autoHideOnCompleted || isWaitingToClose) return;
    // Set before the timer starts, so a second completion during the delay returns above instead
    // of starting another one.
    isWaitingToClose = true;
    if (delayToHide <= 0.0f) {
        Hide(false);
        return;
    }
    auto* time = TimeManager::Instance();
    if (!time) return;
    // The delayed call holds a Ref because the widget may be destroyed before the delay ends; the
    // call then finds null and does nothing.
    engine::Ref<LocalTaskWidget> self(this);
    pendingClose_ = time->Delay(
        [self] {
            LocalTaskWidget* w = self.Get();
            if (!w || !w->isWaitingToClose) return;
            // The routine is already running at this point. Forgetting its handle first keeps
            // CancelPendingClose, called from Hide, from stopping it from within.
            w->pendingClose_ = {};
            w->Hide(false);
        },
        delayToHide);
}

void LocalTaskWidget::CancelPendingClose() {
    isWaitingToClose = false;
    if (pendingClose_.IsRunning() && Singleton<TimeManager>::HasInstance())
        if (auto* time = TimeManager::Instance()) time->Stop(pendingClose_);
    pendingClose_ = {};
}

float LocalTaskWidget::Now() const { return GetEngine().GetTime().GameTime(); }

void LocalTaskWidget::OnGameHideAllPopups(const GameHideAllPopupsEvent&) {
    if (IsVisible()) Hide(false);
}

void LocalTaskWidget::OnInputBack(const InputBackEvent&) {
    if (IsVisible()) Hide(false);
}

void LocalTaskWidget::OnPlayerMurdered(const GamePlayerMurderedEvent& e) {
    // Other kinds of murder leave the screen open.
    if (IsVisible() && e.killType == GameMurderType::AlienAbduction) Hide(false);
}
